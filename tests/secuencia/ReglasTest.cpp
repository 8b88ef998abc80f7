// Each rule of the books sees the one stored row a case breaks: a company
// made by TORVEX's creation path, a few documents saved through the
// windows, then one row changed at a time, the rule that must name it, and
// the row put back, after which the books hold again.

#include "secuencia/Cartera.h"
#include "secuencia/Comisiones.h"
#include "secuencia/Existencias.h"
#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Gastos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Libros.h"
#include "secuencia/Operaciones.h"
#include "secuencia/PasoAPaso.h"
#include "secuencia/Lectura.h"
#include "secuencia/Secuencia.h"

#include "data/empresa/Contadores.h"
#include "data/ModuloFichero.h"
#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/companias/Modelo180.h"
#include "data/companias/Empresas.h"
#include "data/companias/EntidadesBancarias.h"
#include "data/companias/FormasPago.h"
#include "data/companias/Movimientos.h"
#include "data/companias/Proveedores.h"
#include "data/companias/RecibosCartera.h"
#include "data/companias/PlanContable.h"
#include "data/companias/Stocks.h"
#include "data/compras/ComprasAlbaranes.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/Apuntes.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/produccion/MProduccion.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/Database.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Workspace.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

using E = Elecciones;

QString lista(const std::vector<Fallo> &f) { return ListaDeFallos(f); }

bool incumple(const std::vector<Fallo> &f, const QString &regla)
{
    return std::any_of(f.begin(), f.end(), [&](const Fallo &x) { return x.comprobacion == regla; });
}

E linea(const char *articulo, const char *cantidad, const char *centimos)
{
    return {{"artículo", articulo}, {"cantidad", cantidad}, {"teclea el precio", "sí"}, {"precio en céntimos", centimos},
            {"con descuento", "no"}};
}

// A sales document of a customer with those lines, and no general
// discount unless one is given.
E documento(const char *cliente, std::initializer_list<E> lineas, const char *general = nullptr)
{
    E e{{"cliente", cliente}, {"líneas", QString::number(lineas.size())}};
    for (const E &l : lineas)
        e.insert(e.end(), l.begin(), l.end());
    if (general)
        e.insert(e.end(), {{"con descuento general", "sí"}, {"descuento general", general}});
    else
        e.push_back({"con descuento general", "no"});
    return e;
}

E compra(const char *proveedor, const char *articulo, const char *cantidad, const char *centimos)
{
    return {{"proveedor", proveedor}, {"líneas", "1"},        {"artículo", articulo},
            {"cantidad", cantidad},   {"precio en céntimos", centimos}, {"con descuento", "no"}};
}

// One row changed, the rule that must see it, and the row put back.
// Customer 47's own price of an article in a column (1 to 5), null when it
// has no row for it.
QVariant propio(const char *articulo, int columna)
{
    return data::BaseClientes->Lookup(
        QStringLiteral("SELECT TariTar%1 FROM TarifasCliente WHERE TariCodCliente = '0000000047' AND TariCodArticul = ?")
            .arg(columna),
        {QString::fromLatin1(articulo)});
}

struct Rotura {
    const char *caso;
    const dao::DatabaseRef *base;
    QString cambia, deshace;
    const char *regla;
};

const QDate d0(2026, 2, 27), d1(2026, 3, 2), d2(2026, 3, 5), d3(2026, 3, 16);

// The company open on its first day with the main window, the steps done
// one by one as a run does them.
class Reglas : public PasoAPaso
{
protected:
    Reglas() : PasoAPaso(QDate(2026, 2, 27)) {}

    // A step run as a run runs it, whatever it ends in: what it saw go wrong by itself.
    std::vector<Fallo> intenta(const char *operacion, const QDate &dia, const E &fijas)
    {
        FijaAhora(QDateTime(dia, QTime(10, 0)));
        Azar azar(0);
        usuario_.Olvida();
        const Estado antes = Toma();
        Contexto c(azar, usuario_, *escritorio_, dia, fijas);
        const Operacion &op = Operaciones()[size_t(Posicion(QString::fromUtf8(operacion)))];
        const Resultado r = op.ejecuta(c);
        escritorio_->Recoge();
        return FallosDelPaso(op, r, c, antes);
    }

    // A step run as a run runs it: how it ended, what it saw go wrong by
    // itself and the draw's roads it took, and what it did.
    struct Corrido {
        Resultado r = Resultado::Nada;
        std::vector<Fallo> fallos;
        QStringList caminos, relato;
    };
    Corrido corre(const char *operacion, const QDate &dia, const E &fijas)
    {
        FijaAhora(QDateTime(dia, QTime(10, 0)));
        Azar azar(0);
        usuario_.Olvida();
        const Estado antes = Toma();
        Contexto c(azar, usuario_, *escritorio_, dia, fijas);
        const Operacion &op = Operaciones()[size_t(Posicion(QString::fromUtf8(operacion)))];
        Corrido x;
        x.r = op.ejecuta(c);
        escritorio_->Recoge();
        x.fallos = FallosDelPaso(op, x.r, c, antes);
        x.caminos = c.caminos;
        x.relato = c.relato + usuario_.Vistos();
        return x;
    }

    // Each case breaks its row, is seen by its rule, and is undone.
    void rompe(const std::vector<Rotura> &casos, const Estado &hecho)
    {
        for (const Rotura &k : casos) {
            SCOPED_TRACE(k.caso);
            const dao::DatabaseRef &base = *k.base;
            ASSERT_TRUE(base.isSet() && base->isOpen());
            EXPECT_GT(base->Execute(k.cambia), 0);
            const std::vector<Fallo> f = Comprueba(hecho, false);
            EXPECT_TRUE(incumple(f, QString::fromLatin1(k.regla))) << lista(f).toStdString();
            base->Execute(k.deshace);
            EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
        }
    }

    // The steps of the case that breaks what a settlement and the outputs
    // keep (see there).
    void liquidaMarzo();
    void saleDeLaOficina();

    // Articles 2 and 3 bought (10 at 7,00, 4 at 15,00), then sold in March:
    // invoice 1 of customer 44 (two rates, a general discount of 10 %),
    // invoice 2 of 43 to a representative, and a delivery note of 44
    // invoiced by the run.
    void ventasDeMarzo()
    {
        haz("nuevo albarán de compra", d0, compra("0000000070", "0000000002", "10", "700"));
        haz("nueva factura de compra", d0, compra("0000000070", "0000000003", "4", "1500"));
        haz("nueva factura", d1,
            documento("0000000044", {linea("0000000002", "3", "1240"), linea("0000000003", "2", "2000")}, "10"));
        haz("nueva factura", d1, documento("0000000043", {linea("0000000004", "5", "335"), linea("0000000002", "1", "1240")}));
        haz("nuevo albarán", d1, documento("0000000044", {linea("0000000004", "2", "335")}));
        haz("factura albaranes", d2, {{"factura el albarán 1", "sí"}});
    }

    // Every receipt and payable: "side|invoice|receipt|amount|due date".
    static std::vector<std::string> recibos()
    {
        return cifras(data::BaseRecibosCartera,
                      QStringLiteral("SELECT ACUCARTERALADO, ACUCARTERAFACTURA, ACUCARTERANUMRECIBO, ACUCARTERAIMPORTE, "
                                     "ACUCARTERAVENCIMIENTO FROM ACUCARTERATABLA ORDER BY ACUCARTERALADO, "
                                     "ACUCARTERAFACTURA, ACUCARTERANUMRECIBO"));
    }

    // Each row a query names, its fields as text ("|" between them; a date
    // as dd/mm/yyyy).
    static std::vector<std::string> cifras(const dao::DatabaseRef &base, const QString &sql)
    {
        std::vector<std::string> out;
        Filas(base, sql, [&](dao::Recordset &r) {
            QStringList fila;
            for (int i = 0; i < r.fieldCount(); ++i)
                fila << (r.value(i).typeId() == QMetaType::QDateTime || r.value(i).typeId() == QMetaType::QDate
                             ? r.value(i).toDate().toString(QStringLiteral("dd/MM/yyyy"))
                             : Texto(r.value(i)));
            out.push_back(fila.join(u'|').toStdString());
        });
        return out;
    }

};

} // namespace

TEST_F(Reglas, CadaReglaVeLaFilaQueSeRompe)
{
    // Goods bought first, then sold: two rates and a general discount,
    // a representative's commission, a delivery note invoiced, receipts
    // remitted and collected, a hammer given back, and a till's day closed.
    ventasDeMarzo();
    haz("remesa", d2,
        {{"remesa el recibo 1/1/2026", "no"}, {"remesa el recibo 2/2/2026", "sí"}, {"remesa el recibo 3/2/2026", "sí"},
         {"remesa el recibo 4/3/2026", "no"}});
    haz("cobra un recibo", d2, {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}});
    haz("nueva devolución", d2, documento("0000000042", {linea("0000000002", "1", "1240")}));
    haz("caja: venta", d3,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    haz("caja: cierre", d3, {{"cuadra", "sí"}});
    if (HasFatalFailure())
        return;
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();

    const QString asiento2 =
        data::BaseFacturas
            ->Lookup(QStringLiteral("SELECT FACTURANumeroAsiento FROM FacturaTabla WHERE FACTURANumero = 2 AND FACTURACanal = '00'"))
            .toString()
            .trimmed();
    // Invoice 1 of customer 44: 3 × 12,40 at 21 % and 2 × 20,00 at 10 %,
    // 10 % off the whole: bases 33,48 and 36,00, VAT 7,03 and 3,60, 80,11.
    const std::vector<Rotura> casos = {
        {"el importe de una línea", &data::BaseFacturas,
         "UPDATE FACTURASLineas SET FACTURAS2Importe = FACTURAS2Importe + 0.01 WHERE FACTURAS2Numero = 1 AND "
         "FACTURAS2Canal = '00' AND FACTURAS2Linea = 1",
         "UPDATE FACTURASLineas SET FACTURAS2Importe = FACTURAS2Importe - 0.01 WHERE FACTURAS2Numero = 1 AND "
         "FACTURAS2Canal = '00' AND FACTURAS2Linea = 1",
         "documento-lineas"},
        {"la parte del descuento general de una línea", &data::BaseFacturas,
         "UPDATE FACTURASLineas SET FACTURAS2CuotaDesc = 0 WHERE FACTURAS2Numero = 1 AND FACTURAS2Canal = '00' AND "
         "FACTURAS2Linea = 2",
         "UPDATE FACTURASLineas SET FACTURAS2CuotaDesc = 4 WHERE FACTURAS2Numero = 1 AND FACTURAS2Canal = '00' AND "
         "FACTURAS2Linea = 2",
         "documento-lineas"},
        {"lo que cobró una línea de la caja", &data::BaseAlbaranes,
         "UPDATE ALBARANESLineas SET ALBARAN2ImporteTpv = ALBARAN2ImporteTpv + 0.01 WHERE ALBARAN2Numero IN (SELECT "
         "ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = '0001')",
         "UPDATE ALBARANESLineas SET ALBARAN2ImporteTpv = ALBARAN2ImporteTpv - 0.01 WHERE ALBARAN2Numero IN (SELECT "
         "ALBARANNumero FROM AlbaranesTabla WHERE ALBARANCodigoCaja = '0001')",
         "documento-lineas"},
        {"el IVA de una línea de compra", &data::BaseComprasFacturas,
         "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2CuotaIVA = ComprasFacturaS2CuotaIVA + 0.01",
         "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2CuotaIVA = ComprasFacturaS2CuotaIVA - 0.01",
         "documento-lineas"},
        // 33,48 × 21 % is 7,0308: the sum of the lines' quotas would say the same, a cent on gives 7,04.
        {"la cuota de una clase", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURACuotas1 = 7.04 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURACuotas1 = 7.03 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-clases"},
        {"el recargo de una clase", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURARecequiv2 = 0.36 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURARecequiv2 = 0 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-clases"},
        {"la retención de una clase", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURARetirpf1 = 5.02 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURARetirpf1 = 0 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-clases"},
        {"las dos clases en una", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURABases1 = 69.48, FACTURACuotas1 = 10.63, FACTURABases2 = 0, FACTURACuotas2 = 0, "
         "FACTURAPorCuotas2 = 0 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURABases1 = 33.48, FACTURACuotas1 = 7.03, FACTURABases2 = 36, FACTURACuotas2 = 3.6, "
         "FACTURAPorCuotas2 = 10 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-clases"},
        {"la base de una compra", &data::BaseComprasFacturas,
         "UPDATE ComprasFacturaTabla SET ComprasFacturaBases1 = ComprasFacturaBases1 + 0.01",
         "UPDATE ComprasFacturaTabla SET ComprasFacturaBases1 = ComprasFacturaBases1 - 0.01", "documento-clases"},
        {"el total de una factura", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURATotal = 80.12 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURATotal = 80.11 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-totales"},
        {"el descuento general de una factura", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURADescuentos = 7.73 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "UPDATE FacturaTabla SET FACTURADescuentos = 7.72 WHERE FACTURANumero = 1 AND FACTURACanal = '00'",
         "documento-totales"},
        {"la suma de un ticket", &data::BaseAlbaranes,
         "UPDATE AlbaranesTabla SET ALBARANSuma = ALBARANSuma + 0.01 WHERE ALBARANCodigoCaja = '0001'",
         "UPDATE AlbaranesTabla SET ALBARANSuma = ALBARANSuma - 0.01 WHERE ALBARANCodigoCaja = '0001'",
         "documento-totales"},
        {"la retención de una compra", &data::BaseComprasFacturas,
         "UPDATE ComprasFacturaTabla SET ComprasFacturaRetirpf = 1", "UPDATE ComprasFacturaTabla SET ComprasFacturaRetirpf = 0",
         "documento-totales"},
        {"un recibo de otro importe", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = ACUCARTERAIMPORTE + 0.01 WHERE ACUCARTERAFACTURA = 1 AND "
         "ACUCARTERALADO = 'V'",
         "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = ACUCARTERAIMPORTE - 0.01 WHERE ACUCARTERAFACTURA = 1 AND "
         "ACUCARTERALADO = 'V'",
         "factura-recibos"},
        {"el IVA de una factura en la cuenta de otro tipo", &data::BaseApuntes,
         QStringLiteral("UPDATE lineaapunte SET CuentaAsiento = '4770000010' WHERE CuentaAsiento = '4770000021' AND "
                        "NumeroAsiento = '%1'")
             .arg(asiento2),
         QStringLiteral("UPDATE lineaapunte SET CuentaAsiento = '4770000021' WHERE CuentaAsiento = '4770000010' AND "
                        "NumeroAsiento = '%1'")
             .arg(asiento2),
         "factura-asiento"},
        {"una factura sin su asiento", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURANumeroAsiento = '' WHERE FACTURANumero = 2 AND FACTURACanal = '00'",
         QStringLiteral("UPDATE FacturaTabla SET FACTURANumeroAsiento = '%1' WHERE FACTURANumero = 2 AND FACTURACanal = '00'")
             .arg(asiento2),
         "factura-asiento"},
        // The till's sale of 16/03 is the first quarter's wherever its invoice is dated.
        {"la factura de la caja fechada en otro trimestre que su ticket", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURAFecha = '01/04/2026' WHERE FACTURACodigoCaja = '0001'",
         "UPDATE FacturaTabla SET FACTURAFecha = '16/03/2026' WHERE FACTURACodigoCaja = '0001'", "iva-declarado"},
        {"una compra de más unidades que su asiento", &data::BaseComprasFacturas,
         "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 5", "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 4",
         "iva-declarado"},
        {"una línea de albarán de otras unidades", &data::BaseAlbaranes,
         "UPDATE ALBARANESLineas SET ALBARAN2Cantidad = 3 WHERE ALBARAN2Numero = 1 AND ALBARAN2Canal = '00' AND "
         "ALBARAN2CodArticulo = '0000000004'",
         "UPDATE ALBARANESLineas SET ALBARAN2Cantidad = 2 WHERE ALBARAN2Numero = 1 AND ALBARAN2Canal = '00' AND "
         "ALBARAN2CodArticulo = '0000000004'",
         "stock-documentos"},
        {"el stock de un artículo", &data::BaseArticulos,
         "UPDATE ArticulosTabla SET Stock = Stock + 1 WHERE ArtCodigo = '0000000002'",
         "UPDATE ArticulosTabla SET Stock = Stock - 1 WHERE ArtCodigo = '0000000002'", "stock-almacenes"},
        // A billionth is below what the other rules see: only its decimals show it.
        {"una fila de stock un pelo fuera de lo que suman sus movimientos", &data::BaseStocks,
         "UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK + 0.000000001 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKSTOCK = ROUND(CSTOCKSTOCK, 6) WHERE CSTOCKARTICULO = '0000000002'", "stock-decimales"},
        {"el stock de un artículo un pelo fuera", &data::BaseArticulos,
         "UPDATE ArticulosTabla SET Stock = Stock + 0.000000001 WHERE ArtCodigo = '0000000002'",
         "UPDATE ArticulosTabla SET Stock = ROUND(Stock, 6) WHERE ArtCodigo = '0000000002'", "stock-decimales"},
        // The till's closing invoiced 2 × 22,00 at 10 %: 40,00 and 4,00, paid in cash.
        {"una línea de la factura de la caja a otro precio que su ticket", &data::BaseFacturas,
         "UPDATE FACTURASLineas SET FACTURAS2Precio = FACTURAS2Precio + 0.01 WHERE FACTURAS2Numero IN (SELECT "
         "FACTURANumero FROM FacturaTabla WHERE FACTURACodigoCaja = '0001')",
         "UPDATE FACTURASLineas SET FACTURAS2Precio = FACTURAS2Precio - 0.01 WHERE FACTURAS2Numero IN (SELECT "
         "FACTURANumero FROM FacturaTabla WHERE FACTURACodigoCaja = '0001')",
         "caja-factura-lineas"},
        {"la factura de la caja un céntimo más que lo que cobraron sus tickets", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURACuotas1 = FACTURACuotas1 + 0.01, FACTURAIVA = FACTURAIVA + 0.01, FACTURATotal = "
         "FACTURATotal + 0.01 WHERE FACTURACodigoCaja = '0001'",
         "UPDATE FacturaTabla SET FACTURACuotas1 = FACTURACuotas1 - 0.01, FACTURAIVA = FACTURAIVA - 0.01, FACTURATotal = "
         "FACTURATotal - 0.01 WHERE FACTURACodigoCaja = '0001'",
         "caja-factura"},
        // What it collected, a cent of it moved from the base to the VAT.
        {"la factura de la caja con un céntimo de su base en su IVA", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURABases1 = FACTURABases1 - 0.01, FACTURACuotas1 = FACTURACuotas1 + 0.01, "
         "FACTURASuma = FACTURASuma - 0.01, FACTURAIVA = FACTURAIVA + 0.01 WHERE FACTURACodigoCaja = '0001'",
         "UPDATE FacturaTabla SET FACTURABases1 = FACTURABases1 + 0.01, FACTURACuotas1 = FACTURACuotas1 - 0.01, "
         "FACTURASuma = FACTURASuma + 0.01, FACTURAIVA = FACTURAIVA - 0.01 WHERE FACTURACodigoCaja = '0001'",
         "caja-factura-clases"},
        // Its payment, balanced, a cent more on the cash account.
        {"el cobro de la factura de la caja un céntimo más en la caja", &data::BaseApuntes,
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento + CASE WHEN DebeAsiento <> 0 THEN 1.66386 ELSE 0 END, "
         "HaberAsiento = HaberAsiento + CASE WHEN HaberAsiento <> 0 THEN 1.66386 ELSE 0 END WHERE ConceptoAsiento LIKE "
         "'Pago Ntra.%' AND CuentaAsiento IN ('5700000000', '4300000000')",
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento - CASE WHEN DebeAsiento <> 0 THEN 1.66386 ELSE 0 END, "
         "HaberAsiento = HaberAsiento - CASE WHEN HaberAsiento <> 0 THEN 1.66386 ELSE 0 END WHERE ConceptoAsiento LIKE "
         "'Pago Ntra.%' AND CuentaAsiento IN ('5700000000', '4300000000')",
         "caja-factura"},
        {"una devolución de unidades negativas", &data::BaseFacturas,
         "UPDATE FACTURASLineas SET FACTURAS2Cantidad = -1 WHERE FACTURAS2Canal = 'AB'",
         "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 1 WHERE FACTURAS2Canal = 'AB'", "devolucion-unidades"},
        // The counter of series 00's invoices stands at its last invoice, neither above nor below.
        {"el contador de facturas por encima de la última", &data::BaseContadores,
         "UPDATE ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 WHERE IdContador = '00'",
         "UPDATE ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas - 1 WHERE IdContador = '00'", "contador"},
        {"el contador de facturas por debajo de la última", &data::BaseContadores,
         "UPDATE ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas - 1 WHERE IdContador = '00'",
         "UPDATE ContadorTabla SET EmpNumFacturaVentas = EmpNumFacturaVentas + 1 WHERE IdContador = '00'", "contador"},
        // No order waits for anything: nothing is pending, to come in, to go out or reserved.
        {"un artículo pendiente de entrar sin pedido de compra", &data::BaseStocks,
         "UPDATE CSTOCK SET CSTOCKPTEENTRAR = 2 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKPTEENTRAR = 0 WHERE CSTOCKARTICULO = '0000000002'", "stock-pendiente"},
        {"un artículo pendiente de salir", &data::BaseStocks,
         "UPDATE CSTOCK SET CSTOCKPTESALIR = 2 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKPTESALIR = 0 WHERE CSTOCKARTICULO = '0000000002'", "stock-pendiente"},
        {"un artículo reservado sin pedido", &data::BaseStocks,
         "UPDATE CSTOCK SET CSTOCKRESERVADO = 2 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKRESERVADO = 0 WHERE CSTOCKARTICULO = '0000000002'", "stock-pendiente"},
        {"una regularización que escribe otro stock", &data::BaseStocks,
         "UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK + 1 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK - 1 WHERE CSTOCKARTICULO = '0000000002'", "stock-regularizacion"},
        {"una línea de albarán que ya no dice ir a su factura", &data::BaseAlbaranes,
         "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 0 WHERE ALBARAN2Numero = 1 AND ALBARAN2CodArticulo = '0000000004'",
         "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 3 WHERE ALBARAN2Numero = 1 AND ALBARAN2CodArticulo = '0000000004'",
         "linea-llevada"},
        {"una línea de albarán que dice ir a una factura que no tiene ninguna suya", &data::BaseAlbaranes,
         "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 2 WHERE ALBARAN2Numero = 1 AND ALBARAN2CodArticulo = '0000000004'",
         "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 3 WHERE ALBARAN2Numero = 1 AND ALBARAN2CodArticulo = '0000000004'",
         "linea-llevada"},
        // Invoice 3 is the run's of delivery note 1: its line came from the note's row 1.
        {"una línea de la factura de un albarán que dice venir de otro", &data::BaseFacturas,
         "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 2 WHERE FACTURAS2Numero = 3 AND FACTURAS2Canal = '00'",
         "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 1 WHERE FACTURAS2Numero = 3 AND FACTURAS2Canal = '00'",
         "linea-origen"},
        {"una comisión de otro importe", &data::BaseComisiones,
         "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION + 0.01 WHERE COMILINEA = 1",
         "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION - 0.01 WHERE COMILINEA = 1", "comisiones"},
        {"una línea que pierde su comisión", &data::BaseComisiones,
         "UPDATE COMISIONESTAB SET COMILINEA = 7 WHERE COMILINEA = 2", "UPDATE COMISIONESTAB SET COMILINEA = 2 WHERE COMILINEA = 7",
         "comisiones"},
        {"una comisión con otro coste", &data::BaseComisiones,
         "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE + 0.01 WHERE COMIARTICULO = '0000000002'",
         "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE - 0.01 WHERE COMIARTICULO = '0000000002'", "coste"},
        {"un recibo pendiente de otro importe", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE + 0.01 WHERE ACUCARTERAFACTURA = 3",
         "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE - 0.01 WHERE ACUCARTERAFACTURA = 3",
         "cartera-diario"},
        {"una remesa de otro importe", &data::BaseRecibosCartera, "UPDATE REMESAS SET REMESAIMPORTE = REMESAIMPORTE + 0.01",
         "UPDATE REMESAS SET REMESAIMPORTE = REMESAIMPORTE - 0.01", "remesa-recibos"},
        {"un recibo de la remesa devuelto sin su asiento", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = '1' WHERE ACUCARTERANUMRECIBO = '2'",
         "UPDATE ACUCARTERATABLA SET ACUCARTERARECIBOIMPAGADO = NULL WHERE ACUCARTERANUMRECIBO = '2'", "remesa-riesgo"},
        {"un cobro anotado por otro importe", &data::BaseRecibosCartera,
         "UPDATE RECIBOSLIQUIDADOS SET LIQUIIMPORTE = LIQUIIMPORTE + 0.01",
         "UPDATE RECIBOSLIQUIDADOS SET LIQUIIMPORTE = LIQUIIMPORTE - 0.01", "liquidacion-diario"},
        {"un asiento que no cuadra", &data::BaseApuntes,
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento + 1 WHERE NumeroAsiento = '0000001' AND DebeAsiento <> 0",
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento - 1 WHERE NumeroAsiento = '0000001' AND DebeAsiento <> 0",
         "asiento-descuadrado"},
        {"un asiento que desaparece", &data::BaseApuntes,
         "UPDATE lineaapunte SET NumeroAsiento = 'X000001' WHERE NumeroAsiento = '0000001'",
         "UPDATE lineaapunte SET NumeroAsiento = '0000001' WHERE NumeroAsiento = 'X000001'", "asiento-desaparecido"},
        // Entry 1 numbered 99: the numbers between the last and 99 no deletion left.
        {"un asiento que salta números", &data::BaseApuntes,
         "UPDATE lineaapunte SET NumeroAsiento = '0000099' WHERE NumeroAsiento = '0000001'",
         "UPDATE lineaapunte SET NumeroAsiento = '0000001' WHERE NumeroAsiento = '0000099'", "asiento-hueco"},
        // In another portfolio, as a returned receipt's copy is.
        {"dos recibos de una factura con el mismo número", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERANUMRECIBO = '2', ACUCARTERACODIGO = '0004' WHERE ACUCARTERANUMRECIBO = '3'",
         "UPDATE ACUCARTERATABLA SET ACUCARTERANUMRECIBO = '3', ACUCARTERACODIGO = '0001' WHERE ACUCARTERACODIGO = '0004' "
         "AND ACUCARTERAFACTURA = 2",
         "numero-repetido"},
    };
    rompe(casos, hecho);
}

// A delivery note of customer 44 whose line is given serial number NS123,
// and a finished order of the tool box made into its customer's note: each
// serial number's row names a line of a standing document with its
// article, and each order's link a standing note of its customer. A row of
// another number, or of another article, and a link to another note, are
// each named by their rule.
TEST_F(Reglas, LosNumerosDeSerieYLasOrdenesNombranUnAlbaranQueEsta)
{
    haz("nuevo albarán", d1, documento("0000000044", {linea("0000000004", "2", "335")}));
    haz("cambia albarán", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "número de serie"}, {"número de serie", "123"}});
    haz("orden de producción terminada", d2, {{"unidades", "1"}, {"procesa su albarán", "sí"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(cifras(data::BaseCaducidades, QStringLiteral("SELECT extendocumento, canalex, docuex, lineaex, serieex "
                                                           "FROM extendido")),
              std::vector<std::string>{"ALBA|00|1|1|NS123"});
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"el número de serie de otro albarán", &data::BaseCaducidades, "UPDATE extendido SET docuex = 9",
            "UPDATE extendido SET docuex = 1", "numeros-de-serie"},
           {"el número de serie de otro artículo", &data::BaseCaducidades,
            "UPDATE extendido SET articuloex = '0000000002'", "UPDATE extendido SET articuloex = '0000000004'",
            "numeros-de-serie"}},
          hecho);
    // The workshop's file open as the production program opens it.
    data::AbreBDProd();
    test::alTerminar([] { data::CierraBDProd(); });
    rompe({{"una orden que nombra otro albarán", &data::BaseProd, "UPDATE PRODUCCION SET DOCUVA = DOCUVA + 10",
            "UPDATE PRODUCCION SET DOCUVA = DOCUVA - 10", "orden-albaran"},
           {"una orden que nombra su albarán en otra serie", &data::BaseProd, "UPDATE PRODUCCION SET CANAL = '01'",
            "UPDATE PRODUCCION SET CANAL = '00'", "orden-albaran"}},
          hecho);
}

// Customer 45 is in the surcharge regime and 46 subject to a withholding of
// 15 %: each line takes the rates its article and its customer call for,
// and each class's surcharge and withholding are its base times the rate,
// rounded once.
TEST_F(Reglas, ElRecargoYLaRetencionSonLosDeSuClienteYSuBasePorElTipo)
{
    haz("nueva factura", d1, documento("0000000045", {linea("0000000002", "1", "1230"), linea("0000000003", "1", "410")}));
    haz("nueva factura", d1, documento("0000000046", {linea("0000000002", "1", "1230"), linea("0000000004", "1", "410")}));
    if (HasFatalFailure())
        return;
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    // Invoice 1: 12,30 at 21 % with 5,2 % of surcharge (0,6396) and 4,10 at
    // 10 % with 1,4 % (0,0574); 20,09. Invoice 2: 16,40 at 21 %, 15 % of it
    // withheld, 2,46, where its lines' withholdings rounded apart would
    // give 1,85 + 0,62 = 2,47; 17,38.
    const auto factura = [](int n, const char *campos) {
        return QStringLiteral("UPDATE FacturaTabla SET %1 WHERE FACTURANumero = %2 AND FACTURACanal = '00'")
            .arg(QLatin1String(campos))
            .arg(n);
    };
    const auto lineaDe = [](int n, int l, const char *campos) {
        return QStringLiteral("UPDATE FACTURASLineas SET %1 WHERE FACTURAS2Numero = %2 AND FACTURAS2Canal = '00' AND "
                              "FACTURAS2Linea = %3")
            .arg(QLatin1String(campos))
            .arg(n)
            .arg(l);
    };
    const std::vector<Rotura> casos = {
        {"el recargo de una clase un céntimo más que su base por el tipo", &data::BaseFacturas,
         factura(1, "FACTURARecequiv1 = 0.65"), factura(1, "FACTURARecequiv1 = 0.64"), "documento-clases"},
        {"el recargo de una línea un céntimo más", &data::BaseFacturas,
         lineaDe(1, 2, "FACTURAS2CuotaRecar = 0.0674"), lineaDe(1, 2, "FACTURAS2CuotaRecar = 0.0574"), "documento-lineas"},
        {"la retención de una clase como la suma de las de sus líneas", &data::BaseFacturas,
         factura(2, "FACTURARetirpf1 = 2.47"), factura(2, "FACTURARetirpf1 = 2.46"), "documento-clases"},
        {"la retención de la factura como la suma de las de sus líneas", &data::BaseFacturas,
         factura(2, "FACTURARetirpf = 2.47, FACTURATotal = 17.37"), factura(2, "FACTURARetirpf = 2.46, FACTURATotal = 17.38"),
         "documento-totales"},
        {"la retención de una línea un céntimo más", &data::BaseFacturas, lineaDe(2, 1, "FACTURAS2CuotaIRPF = 1.855"),
         lineaDe(2, 1, "FACTURAS2CuotaIRPF = 1.845"), "documento-lineas"},
        // A line as if its customer were in no surcharge regime, its amounts
        // worked out so: only its rates say what is wrong.
        {"una línea del cliente del recargo sin recargo", &data::BaseFacturas,
         lineaDe(1, 1, "FACTURAS2Iva = 21, FACTURAS2PorcenRecar = 0, FACTURAS2CuotaIVA = 2.583, FACTURAS2CuotaRecar = 0"),
         lineaDe(1, 1, "FACTURAS2Iva = 26.2, FACTURAS2PorcenRecar = 5.2, FACTURAS2CuotaIVA = 3.2226, FACTURAS2CuotaRecar = 0.6396"),
         "linea-tipos"},
        {"una línea del cliente que retiene sin retención", &data::BaseFacturas,
         lineaDe(2, 2, "FACTURAS2Irpf = 0, FACTURAS2CuotaIRPF = 0"), lineaDe(2, 2, "FACTURAS2Irpf = 15, FACTURAS2CuotaIRPF = 0.615"),
         "linea-tipos"},
        {"una línea del artículo al 21 % al tipo reducido", &data::BaseFacturas,
         lineaDe(2, 2, "FACTURAS2Iva = 10, FACTURAS2CuotaIVA = 0.41"), lineaDe(2, 2, "FACTURAS2Iva = 21, FACTURAS2CuotaIVA = 0.861"),
         "linea-tipos"},
        {"una línea con la clase de IVA de otra fila", &data::BaseFacturas, lineaDe(2, 1, "FACTURAS2RegIva = 4"),
         lineaDe(2, 1, "FACTURAS2RegIva = 0"), "linea-tipos"},
    };
    rompe(casos, hecho);
}

// The adviser's fee of 123,45 typed at 10 %, withholding 15 %, then its
// rate corrected to 21 %: the check's own figures are 25,92 of VAT (25,9245),
// 18,52 withheld (18,5175) and 130,85 to pay; each stored figure of the
// expense, its VAT class and its entry one at a time put wrong, and the
// record of what was typed left short or given one more, is seen.
TEST_F(Reglas, UnGastoGuardaLoQueSeTecleo)
{
    haz("gasto", d1,
        {{"proveedor", "0000000071"}, {"su factura", "120"}, {"base en céntimos", "12345"}, {"tipo de gasto", "0111"},
         {"IVA", "02"}, {"proveedor corto", "no"}});
    ASSERT_NE(TecleadoDe(QStringLiteral("2026"), 1), nullptr);
    EXPECT_EQ(Debidas(*TecleadoDe(QStringLiteral("2026"), 1)).cuota, 1235); // 12,345
    haz("corrige un gasto", d2, {{"gasto", "1"}, {"corrige", "IVA"}, {"IVA", "01"}});
    if (HasFatalFailure())
        return;
    ASSERT_NE(TecleadoDe(QStringLiteral("2026"), 1), nullptr);
    const GastoTecleado g = *TecleadoDe(QStringLiteral("2026"), 1);
    EXPECT_EQ(g.iva, QStringLiteral("01"));
    EXPECT_EQ(g.retencion, QStringLiteral("11"));
    EXPECT_EQ(g.proveedor, QStringLiteral("0000000071"));
    const CifrasDeGasto x = Debidas(g);
    EXPECT_EQ(x.base, 12345);
    EXPECT_EQ(x.cuota, 2592);
    EXPECT_EQ(x.irpf, 1852);
    EXPECT_EQ(x.total, 13085);
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();

    const auto cabecera = [](const char *cambio) {
        return QStringLiteral("UPDATE ComprasFacturaTabla SET %1 WHERE ComprasFacturaCanal = 'GS' AND "
                              "ComprasFacturaNumero = 1")
            .arg(QString::fromLatin1(cambio));
    };
    const auto linea = [](const char *cambio) {
        return QStringLiteral("UPDATE ComprasFacturaSLineas SET %1 WHERE ComprasFacturaS2Canal = 'GS' AND "
                              "ComprasFacturaS2Numero = 1")
            .arg(QString::fromLatin1(cambio));
    };
    const auto apunte = [](const char *cambio, const char *cuenta) {
        return QStringLiteral("UPDATE lineaapunte SET %1 WHERE CuentaAsiento = '%2'")
            .arg(QString::fromLatin1(cambio), QString::fromLatin1(cuenta));
    };
    rompe({
              {"la cuota de la clase un céntimo de menos", &data::BaseComprasFacturas,
               cabecera("ComprasFacturaCuotas1 = 25.91"), cabecera("ComprasFacturaCuotas1 = 25.92"), "gasto-factura"},
              {"la clase al tipo de antes", &data::BaseComprasFacturas, cabecera("ComprasFacturaPorCuotas1 = 10"),
               cabecera("ComprasFacturaPorCuotas1 = 21"), "gasto-factura"},
              {"la clase del código de antes", &data::BaseComprasFacturas, cabecera("ComprasFacturaTIPO1 = 2"),
               cabecera("ComprasFacturaTIPO1 = 1"), "gasto-factura"},
              {"la clase de antes dejada en la segunda", &data::BaseComprasFacturas,
               cabecera("ComprasFacturaTIPO2 = 2, ComprasFacturaBases2 = 123.45, ComprasFacturaCuotas2 = 12.35"),
               cabecera("ComprasFacturaTIPO2 = 0, ComprasFacturaBases2 = 0, ComprasFacturaCuotas2 = 0"), "gasto-factura"},
              {"la retención un céntimo de más", &data::BaseComprasFacturas, cabecera("ComprasFacturaRetirpf1 = 18.53"),
               cabecera("ComprasFacturaRetirpf1 = 18.52"), "gasto-factura"},
              {"el total de antes", &data::BaseComprasFacturas, cabecera("ComprasFacturaTotal = 118.28"),
               cabecera("ComprasFacturaTotal = 130.85"), "gasto-factura"},
              {"otro proveedor", &data::BaseComprasFacturas, cabecera("ComprasFacturaNumcli = '0000000070'"),
               cabecera("ComprasFacturaNumcli = '0000000071'"), "gasto-factura"},
              {"otro tipo de gasto", &data::BaseComprasFacturas, cabecera("ComprasFacturaNumeroRecibo = '0007'"),
               cabecera("ComprasFacturaNumeroRecibo = '0111'"), "gasto-factura"},
              {"la línea al tipo de antes", &data::BaseComprasFacturas, linea("ComprasFacturaS2Iva = 10"),
               linea("ComprasFacturaS2Iva = 21"), "gasto-factura"},
              {"la cuota de la línea de antes", &data::BaseComprasFacturas, linea("ComprasFacturaS2CuotaIVA = 12.35"),
               linea("ComprasFacturaS2CuotaIVA = 25.92"), "gasto-factura"},
              {"la línea de la clase de antes", &data::BaseComprasFacturas, linea("ComprasFacturaS2RegIva = 2"),
               linea("ComprasFacturaS2RegIva = 1"), "gasto-factura"},
              // Its rates are those its typed codes give, whatever its article.
              {"la línea al tipo de antes, por sus códigos", &data::BaseComprasFacturas, linea("ComprasFacturaS2Iva = 10"),
               linea("ComprasFacturaS2Iva = 21"), "linea-tipos"},
              {"la línea sin la retención de su código", &data::BaseComprasFacturas, linea("ComprasFacturaS2Irpf = 0"),
               linea("ComprasFacturaS2Irpf = 15"), "linea-tipos"},
              // The template posts the VAT of every rate on 4720000021.
              {"el IVA del asiento en la cuenta del 10 %", &data::BaseApuntes,
               apunte("CuentaAsiento = '4720000010'", "4720000021"), apunte("CuentaAsiento = '4720000021'", "4720000010"),
               "gasto-asiento"},
              {"el banco del asiento por el doble", &data::BaseApuntes, apunte("HaberAsiento = HaberAsiento * 2", "5720000002"),
               apunte("HaberAsiento = HaberAsiento / 2", "5720000002"), "gasto-asiento"},
              // Form 300 deducts what the journal's input accounts hold; the
              // check, what was typed.
              {"el IVA del asiento por el doble", &data::BaseApuntes, apunte("DebeAsiento = DebeAsiento * 2", "4720000021"),
               apunte("DebeAsiento = DebeAsiento / 2", "4720000021"), "iva-declarado"},
          },
          hecho);

    // The record: the expense left out of it, and one more in it that is not stored.
    const GastosTecleados tecleados = Tecleados();
    Tecleados().clear();
    EXPECT_TRUE(incumple(Comprueba(hecho, false), QStringLiteral("gasto-factura")));
    Tecleados() = tecleados;
    Tecleados()[{QStringLiteral("2026"), 2}] = g;
    EXPECT_TRUE(incumple(Comprueba(hecho, false), QStringLiteral("gasto-factura")));
    Tecleados() = tecleados;
    EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
}

// What an article costs on a day, by each cost option, worked out from the
// purchases the steps stored and the stock carried into 2027.
TEST_F(Reglas, ElCosteDeUnDiaEsElDeSusComprasYLoArrastrado)
{
    const auto devuelve = [](const char *articulo, const char *unidades, const char *centimos) {
        return E{{"proveedor", "0000000070"}, {"artículo", articulo}, {"unidades devueltas", unidades},
                 {"precio en céntimos", centimos}};
    };
    // Hammers: 100 at 6,00 in 2026; in 2027 20 sent back and 30 bought at 7,00.
    haz("nuevo albarán de compra", {2026, 12, 10}, compra("0000000070", "0000000002", "100", "600"));
    haz("cambia de ejercicio", {2027, 1, 4}, {{"año", "2027"}});
    haz("devolución a proveedores", {2027, 1, 10}, devuelve("0000000002", "20", "600"));
    // Manuals: 100 at 6,00, all sent back at 8,00, then 10 at 5,00.
    haz("nuevo albarán de compra", {2027, 1, 12}, compra("0000000070", "0000000003", "100", "600"));
    // Glue: 10 at 10,00 less 10 % of the line, on an invoice made without a note.
    E cola = compra("0000000070", "0000000004", "10", "1000");
    cola.back() = {"con descuento", "sí"};
    cola.push_back({"descuento", "10"});
    haz("nueva factura de compra", {2027, 1, 12}, cola);
    haz("devolución a proveedores", {2027, 1, 13}, devuelve("0000000003", "100", "800"));
    haz("nuevo albarán de compra", {2027, 1, 14}, compra("0000000070", "0000000003", "10", "500"));
    haz("nuevo albarán de compra", {2027, 1, 15}, compra("0000000070", "0000000002", "30", "700"));
    // Nails: a note at 10,00 that its invoice bills at 9,00.
    haz("nuevo albarán de compra", {2027, 1, 16}, compra("0000000070", "0000000001", "100", "1000"));
    haz("procesa un albarán de compra cambiado a factura", {2027, 1, 18},
        {{"número", "4"}, {"fila", "1"}, {"cambio", "precio"}, {"precio en céntimos", "900"}});
    if (HasFatalFailure())
        return;
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    const struct {
        const char *articulo;
        QDate dia;
        qint64 medio, ultimo; // options 01 and 02, in cents
    } casos[] = {
        {"0000000002", {2026, 12, 31}, 600, 600},
        // 100 carried at 6,00, 20 out at 6,00: 80 at 6,00; no purchase price yet.
        {"0000000002", {2027, 1, 10}, 600, 600},
        // (80 × 6,00 + 30 × 7,00) / 110 = 6,2727.
        {"0000000002", {2027, 1, 15}, 627, 700},
        {"0000000003", {2027, 1, 12}, 600, 600},
        // All sent back: none left, and the cost it met.
        {"0000000003", {2027, 1, 13}, 600, 600},
        {"0000000003", {2027, 1, 14}, 500, 500},
        // 90,00 for 10.
        {"0000000004", {2027, 1, 12}, 900, 900},
        // Before its first purchase of the year, none carried: its card, the rules at the end of 2027.
        {"0000000004", {2027, 1, 11}, 900, 900},
        {"0000000001", {2027, 1, 16}, 900, 900},
    };
    for (const bool medio : {true, false}) {
        const PasoDado dado({{}, medio ? QStringLiteral("01") : QStringLiteral("02")});
        const Costes costes(modelo);
        for (const auto &k : casos)
            EXPECT_EQ(costes.El(QString::fromLatin1(k.articulo), k.dia), medio ? k.medio : k.ultimo)
                << "opción " << costes.Opcion().toStdString() << ", " << k.articulo << " el "
                << k.dia.toString("dd/MM/yyyy").toStdString();
    }
}

// An article a year carried in short keeps the cost of 31 December under
// either option, as a return of all there is leaves it, until a purchase:
// the card written in 2026 and the rules at the end of 2027 agree.
TEST_F(Reglas, LaFichaGuardaElCosteDeSuUltimaCompra)
{
    // 5 nails at 31,26 bought in 2026 and 6 sold: the year ends 1 short.
    haz("nueva factura de compra", {2026, 12, 10}, compra("0000000070", "0000000001", "5", "3126"));
    haz("nueva factura", {2026, 12, 11}, documento("0000000044", {linea("0000000001", "6", "50")}));
    if (HasFatalFailure())
        return;
    const Estado deDiciembre = Toma();
    haz("cambia de ejercicio", {2027, 1, 4}, {{"año", "2027"}});
    if (HasFatalFailure())
        return;
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    for (const bool medio : {true, false}) {
        const PasoDado dado({{}, medio ? QStringLiteral("01") : QStringLiteral("02")});
        // The card the purchase wrote in 2026, where the year switch wrote none.
        EXPECT_EQ(Costes(modelo, &deDiciembre.fichas).El(QStringLiteral("0000000001"), {2027, 1, 20}), 3126) << medio;
        // Written now, it would be what the rules give at the end of 2027:
        // the cost carried in, with no units to weigh it.
        EXPECT_EQ(Costes(modelo).El(QStringLiteral("0000000001"), {2027, 1, 20}), 3126) << medio;
    }
}

// What a step sees go wrong by itself, each with a row broken before it (or
// what it saw, given): the rule it names.
// A purchase note of 10 hammers at 7,00 processed into its invoice, then 3
// sold: the check knows the invoice's line came from the note's row 1 by
// carrying it, not by the stored trace. A trace that says otherwise is a
// fault of its own, and the stock and the cost stay as the record has them:
// 10 bought once, at 7,00.
TEST_F(Reglas, LaFacturaDeCompraVieneDelAlbaranQueSeProceso)
{
    haz("nuevo albarán de compra", d0, compra("0000000070", "0000000002", "10", "700"));
    haz("procesa albarán de compra a factura", d1, {{"número", "1"}});
    haz("nueva factura", d2, documento("0000000043", {linea("0000000002", "3", "1240")}));
    if (HasFatalFailure())
        return;
    const auto r = RegistroDeOrigenes().find({QStringLiteral("2026"), QStringLiteral("CFAC"), QStringLiteral("00"), 1.0});
    ASSERT_NE(r, RegistroDeOrigenes().end());
    ASSERT_EQ(r->second.size(), 1u);
    ASSERT_TRUE(r->second[0].has_value());
    EXPECT_EQ(r->second[0]->tipo, QStringLiteral("CALB"));
    EXPECT_EQ(r->second[0]->serie, QStringLiteral("00"));
    EXPECT_EQ(r->second[0]->numero, 1.0);
    EXPECT_EQ(r->second[0]->fila, 1.0);
    EXPECT_EQ(r->second[0]->articulo, QStringLiteral("0000000002"));
    EXPECT_EQ(r->second[0]->unidades, 10.0);
    const QString cabecera =
        data::BaseComprasFacturas
            ->Lookup(QStringLiteral("SELECT ComprasFacturaNumeroAlbara FROM ComprasFacturaTabla WHERE ComprasFacturaNumero = 1"))
            .toString();
    EXPECT_EQ(cabecera.trimmed().toDouble(), 1.0);
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"una línea de la factura de compra que ya no dice venir de su albarán", &data::BaseComprasFacturas,
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 0 WHERE ComprasFacturaS2Numero = 1",
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 1 WHERE ComprasFacturaS2Numero = 1",
            "linea-origen"},
           {"una línea de la factura de compra que dice venir de otro albarán", &data::BaseComprasFacturas,
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 7 WHERE ComprasFacturaS2Numero = 1",
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 1 WHERE ComprasFacturaS2Numero = 1",
            "linea-origen"},
           {"una factura de compra cuya cabecera nombra otro albarán", &data::BaseComprasFacturas,
            "UPDATE ComprasFacturaTabla SET ComprasFacturaNumeroAlbara = '7' WHERE ComprasFacturaNumero = 1",
            QStringLiteral("UPDATE ComprasFacturaTabla SET ComprasFacturaNumeroAlbara = '%1' WHERE ComprasFacturaNumero = 1")
                .arg(cabecera),
            "linea-origen"}},
          hecho);
    // The model does not follow the broken trace: no second purchase of the hammers.
    ASSERT_GT(data::BaseComprasFacturas->Execute(
                  "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 0 WHERE ComprasFacturaS2Numero = 1"),
              0);
    const std::vector<Fallo> f = Comprueba(hecho, false);
    data::BaseComprasFacturas->Execute(
        "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2DocuViene = 1 WHERE ComprasFacturaS2Numero = 1");
    EXPECT_TRUE(incumple(f, QStringLiteral("linea-origen"))) << lista(f).toStdString();
    for (const Fallo &x : f)
        EXPECT_EQ(x.comprobacion, QStringLiteral("linea-origen")) << lista(f).toStdString();
}

// Two hammers a month billed by the periodic invoicing on 01/06 to the
// paint shop (its item of line 2, due 31/05, the list's second row): the
// record knows invoice 1's row bills that item, not a note, by running it.
// A stored line that names a note, a trace that names one or no longer
// says its road moves no stock or keeps the items it moved on, each fails
// linea-origen; with every periodic mark of the stored invoice taken off at
// once, only linea-origen fails: the stock goes by the record, and the
// invoice moves no hammer.
TEST_F(Reglas, LaFacturaAutomaticaFacturaSusCuotasYNoUnAlbaran)
{
    haz("nuevo albarán de compra", d0, compra("0000000070", "0000000002", "10", "700"));
    haz("facturación automática", {2026, 6, 1}, {{"factura la cuota 0000000043 0000000002 del 31/05/2026", "sí"}});
    if (HasFatalFailure())
        return;
    const auto r = RegistroDeOrigenes().find({QStringLiteral("2026"), QStringLiteral("FACT"), QStringLiteral("00"), 1.0});
    ASSERT_NE(r, RegistroDeOrigenes().end());
    ASSERT_EQ(r->second.size(), 1u);
    ASSERT_TRUE(r->second[0].has_value());
    EXPECT_EQ(r->second[0]->tipo, QStringLiteral("CUOTA"));
    EXPECT_EQ(r->second[0]->serie, QStringLiteral("0000000043"));
    EXPECT_EQ(r->second[0]->numero, 2.0);
    EXPECT_EQ(r->second[0]->fila, 2.0);
    EXPECT_EQ(r->second[0]->articulo, QStringLiteral("0000000002"));
    EXPECT_EQ(r->second[0]->unidades, 2.0);
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    const QString movido =
        data::BaseFacturas->Lookup(QStringLiteral("SELECT RastroMovido FROM RastroDocumento WHERE RastroNumero = 1")).toString();
    const QString lineas =
        data::BaseFacturas->Lookup(QStringLiteral("SELECT RastroLineas FROM RastroDocumento WHERE RastroNumero = 1")).toString();
    ASSERT_FALSE(movido.isEmpty());
    const auto deshazRastro = [&](const char *campo, const QString &valor) {
        return QStringLiteral("UPDATE RastroDocumento SET %1 = '%2' WHERE RastroNumero = 1").arg(QLatin1String(campo), valor);
    };
    // Its one line, of 2 hammers from the first warehouse, moved none and comes from nowhere.
    ASSERT_EQ(lineas, QStringLiteral(R"([[1,"0000000002","0001",0,"","0000000000",0]])"));
    const QString conAlbaran = QStringLiteral(R"([[1,"0000000002","0001",0,"ALBA","1",1]])");
    rompe({{"una línea de la factura automática que dice venir del albarán 2", &data::BaseFacturas,
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 2 WHERE FACTURAS2Numero = 1",
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 0 WHERE FACTURAS2Numero = 1", "linea-origen"},
           {"un rastro que hace venir la línea del albarán 1", &data::BaseFacturas,
            deshazRastro("RastroLineas", conAlbaran), deshazRastro("RastroLineas", lineas), "linea-origen"},
           {"un rastro que ya no dice que su camino no mueve stock", &data::BaseFacturas,
            "UPDATE RastroDocumento SET RastroSinStock = 0 WHERE RastroNumero = 1",
            "UPDATE RastroDocumento SET RastroSinStock = 1 WHERE RastroNumero = 1", "linea-origen"},
           {"un rastro que ya no guarda la cuota que movió", &data::BaseFacturas,
            "UPDATE RastroDocumento SET RastroMovido = NULL WHERE RastroNumero = 1", deshazRastro("RastroMovido", movido),
            "linea-origen"}},
          hecho);
    // The stored invoice no longer periodic by any mark: the model does not follow it.
    const QString inicio =
        data::BaseFacturas->Lookup(QStringLiteral("SELECT FACTURAS2Inicio FROM FACTURASLineas WHERE FACTURAS2Numero = 1")).toString();
    ASSERT_GT(data::BaseFacturas->Execute("UPDATE RastroDocumento SET RastroMovido = NULL, RastroSinStock = 0 WHERE "
                                          "RastroNumero = 1"),
              0);
    ASSERT_GT(data::BaseFacturas->Execute("UPDATE FACTURASLineas SET FACTURAS2Inicio = NULL WHERE FACTURAS2Numero = 1"), 0);
    const std::vector<Fallo> f = Comprueba(hecho, false);
    data::BaseFacturas->Execute(deshazRastro("RastroMovido", movido));
    data::BaseFacturas->Execute("UPDATE RastroDocumento SET RastroSinStock = 1 WHERE RastroNumero = 1");
    data::BaseFacturas->Execute(
        QStringLiteral("UPDATE FACTURASLineas SET FACTURAS2Inicio = '%1' WHERE FACTURAS2Numero = 1").arg(inicio));
    EXPECT_TRUE(incumple(f, QStringLiteral("linea-origen"))) << lista(f).toStdString();
    for (const Fallo &x : f)
        EXPECT_EQ(x.comprobacion, QStringLiteral("linea-origen")) << lista(f).toStdString();
    EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
}

// A day at the till: ticket 1 (2 × article 3) in cash, ticket 2 (1 ×
// article 2) by card, ticket 3 (3 × article 4 typed, then 1 × article 1,
// which the screen puts above it) in cash; ticket 2 invoiced with F12, then
// the closing. The check knows, from what it paid and gave F12 and the rows
// its screen showed, that invoice 1 is ticket 2's row and that invoice 2 is
// ticket 1's row and ticket 3's two rows, one invoice of the day's cash
// sales. A line whose trace names another ticket, or a ticket line whose
// mark names the other invoice, is a fault; the money still goes by the
// record.
TEST_F(Reglas, LaFacturaDeLaCajaVieneDeLosTicketsQueCobro)
{
    haz("caja: venta", d3,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    haz("caja: venta con tarjeta", d3, {{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}});
    haz("caja: venta", d3,
        {{"líneas", "2"}, {"artículo", "0000000004"}, {"cantidad", "3"}, {"artículo", "0000000001"}, {"cantidad", "1"},
         {"paga justo", "sí"}});
    haz("caja: factura de un ticket", d3, {{"de un ticket cobrado", "sí"}, {"ticket", "2"}, {"a nombre de un cliente", "no"}});
    haz("caja: cierre", d3, {{"cuadra", "sí"}});
    if (HasFatalFailure())
        return;
    struct Fila {
        double factura, ticket, fila;
        const char *articulo;
        double unidades;
    };
    const Fila esperadas[] = {
        {1, 2, 1, "0000000002", 1},
        {2, 1, 1, "0000000003", 2},
        {2, 3, 1, "0000000001", 1},
        {2, 3, 2, "0000000004", 3},
    };
    std::map<double, std::vector<std::optional<Procedencia>>> registradas;
    for (const auto &[k, filas] : RegistroDeOrigenes())
        if (std::get<1>(k) == QLatin1String("FACT"))
            registradas[std::get<3>(k)] = filas;
    ASSERT_EQ(registradas.size(), 2u);
    std::vector<std::pair<double, Procedencia>> vistas;
    for (const auto &[factura, filas] : registradas)
        for (const std::optional<Procedencia> &p : filas) {
            ASSERT_TRUE(p.has_value()) << factura;
            vistas.emplace_back(factura, *p);
        }
    ASSERT_EQ(vistas.size(), std::size(esperadas));
    for (size_t i = 0; i < vistas.size(); ++i) {
        const auto &[factura, p] = vistas[i];
        EXPECT_EQ(factura, esperadas[i].factura) << i;
        EXPECT_EQ(p.tipo, QStringLiteral("ALBA")) << i;
        EXPECT_EQ(p.serie, QStringLiteral("00")) << i;
        EXPECT_EQ(p.numero, esperadas[i].ticket) << i;
        EXPECT_EQ(p.fila, esperadas[i].fila) << i;
        EXPECT_EQ(p.articulo, QString::fromLatin1(esperadas[i].articulo)) << i;
        EXPECT_EQ(p.unidades, esperadas[i].unidades) << i;
    }
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"una línea de la factura del cierre que dice venir de otro ticket", &data::BaseFacturas,
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 1 WHERE FACTURAS2Numero = 2 AND FACTURAS2Canal = '00' AND "
            "FACTURAS2Linea = 2",
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 3 WHERE FACTURAS2Numero = 2 AND FACTURAS2Canal = '00' AND "
            "FACTURAS2Linea = 2",
            "linea-origen"},
           {"una línea de la factura de F12 que dice venir de otro ticket", &data::BaseFacturas,
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 3 WHERE FACTURAS2Numero = 1 AND FACTURAS2Canal = '00'",
            "UPDATE FACTURASLineas SET FACTURAS2DocuViene = 2 WHERE FACTURAS2Numero = 1 AND FACTURAS2Canal = '00'",
            "linea-origen"},
           {"una línea de un ticket que dice ir a la otra factura", &data::BaseAlbaranes,
            "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 1 WHERE ALBARAN2Numero = 3 AND ALBARAN2Canal = '00' AND "
            "ALBARAN2Linea = 2",
            "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 2 WHERE ALBARAN2Numero = 3 AND ALBARAN2Canal = '00' AND "
            "ALBARAN2Linea = 2",
            "caja-factura-lineas"}},
          hecho);
    // The money does not follow the broken trace: the closing's invoice
    // still holds what tickets 1 and 3 collected, and its VAT its days.
    ASSERT_GT(data::BaseFacturas->Execute("UPDATE FACTURASLineas SET FACTURAS2DocuViene = 1 WHERE FACTURAS2Numero = 2 "
                                          "AND FACTURAS2Canal = '00' AND FACTURAS2Linea = 2"),
              0);
    const std::vector<Fallo> f = Comprueba(hecho, false);
    data::BaseFacturas->Execute("UPDATE FACTURASLineas SET FACTURAS2DocuViene = 3 WHERE FACTURAS2Numero = 2 AND "
                                "FACTURAS2Canal = '00' AND FACTURAS2Linea = 2");
    EXPECT_TRUE(incumple(f, QStringLiteral("linea-origen"))) << lista(f).toStdString();
    for (const Fallo &x : f)
        EXPECT_TRUE(x.comprobacion == QLatin1String("linea-origen") || x.comprobacion == QLatin1String("linea-llevada"))
            << lista(f).toStdString();
}

// Ticket 1 (2 × article 3) invoiced with F12 to customer 44, its invoice
// deleted in the office: the ticket's row is free again, and the closing
// invoices it in invoice 2, the check's record says, from nothing but what
// it did; the books hold.
TEST_F(Reglas, LaFacturaDeLaCajaBorradaDejaSuTicketAlCierre)
{
    haz("caja: venta", d3,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    haz("caja: factura de un ticket", d3,
        {{"de un ticket cobrado", "sí"}, {"ticket", "1"}, {"a nombre de un cliente", "sí"}, {"cliente", "0000000044"}});
    haz("borra factura", d3, {{"número", "1"}});
    haz("caja: cierre", d3, {{"cuadra", "sí"}});
    if (HasFatalFailure())
        return;
    const auto clave = [](double n) { return ClaveDeRegistro{QStringLiteral("2026"), QStringLiteral("FACT"), QStringLiteral("00"), n}; };
    EXPECT_EQ(RegistroDeOrigenes().count(clave(1)), 0u);
    const auto r = RegistroDeOrigenes().find(clave(2));
    ASSERT_NE(r, RegistroDeOrigenes().end());
    ASSERT_EQ(r->second.size(), 1u);
    ASSERT_TRUE(r->second[0].has_value());
    EXPECT_EQ(r->second[0]->tipo, QStringLiteral("ALBA"));
    EXPECT_EQ(r->second[0]->numero, 1.0);
    EXPECT_EQ(r->second[0]->fila, 1.0);
    EXPECT_EQ(r->second[0]->articulo, QStringLiteral("0000000003"));
    EXPECT_EQ(r->second[0]->unidades, 2.0);
    const Estado hecho = Toma();
    EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
}

// A note of two rows (4 hammers, 6 screwdrivers) invoiced, then its
// invoice changed: a row of its own typed at the end, then taken out again;
// a carried row, which the window will not take out, tried too. The record
// follows the rows a saved change moves, and a refused one moves none; the
// books hold after each.
TEST_F(Reglas, ElRegistroDeOrigenesSigueLasFilasQueSeQuitanYSeAnaden)
{
    E nota{{"proveedor", "0000000070"}, {"líneas", "2"}};
    for (const E &l : {compra("", "0000000002", "4", "700"), compra("", "0000000003", "6", "1500")})
        nota.insert(nota.end(), l.begin() + 2, l.end());
    haz("nuevo albarán de compra", d0, nota);
    haz("procesa albarán de compra a factura", d1, {{"número", "1"}});
    if (HasFatalFailure())
        return;
    const ClaveDeRegistro factura{QStringLiteral("2026"), QStringLiteral("CFAC"), QStringLiteral("00"), 1.0};
    const auto filas = [&] { return RegistroDeOrigenes().at(factura); };
    ASSERT_EQ(filas().size(), 2u);
    ASSERT_TRUE(filas()[1].has_value());
    EXPECT_EQ(filas()[1]->fila, 2.0);
    EXPECT_EQ(filas()[1]->articulo, QStringLiteral("0000000003"));
    EXPECT_EQ(filas()[1]->unidades, 6.0);
    haz("cambia factura de compra", d2,
        {{"número", "1"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000004"}, {"cantidad", "5"},
         {"precio en céntimos", "300"}, {"con descuento", "no"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(filas().size(), 3u);
    EXPECT_TRUE(filas()[0].has_value());
    EXPECT_TRUE(filas()[1].has_value());
    EXPECT_FALSE(filas()[2].has_value());
    EXPECT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();
    // The hammers' row came from the note: refused, and the record as it was.
    intenta("cambia factura de compra", d2, {{"número", "1"}, {"fila", "1"}, {"cambio", "quita la línea"}});
    ASSERT_EQ(filas().size(), 3u);
    EXPECT_EQ(filas()[0]->articulo, QStringLiteral("0000000002"));
    haz("cambia factura de compra", d3, {{"número", "1"}, {"fila", "3"}, {"cambio", "quita la línea"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(filas().size(), 2u);
    EXPECT_EQ(filas()[0]->fila, 1.0);
    EXPECT_EQ(filas()[1]->fila, 2.0);
    EXPECT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();
}

// An order processed into a delivery note, then a row typed at the end of
// the note: the record holds the order's row and the new one of its own.
TEST_F(Reglas, UnaFilaNuevaDelAlbaranNoVieneDeSuPedido)
{
    haz("nuevo pedido", d0, documento("0000000043", {linea("0000000002", "3", "1240")}));
    haz("procesa pedido a albarán", d1, {{"número", "1"}});
    haz("cambia albarán", d2,
        {{"número", "1"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000004"}, {"cantidad", "2"},
         {"teclea el precio", "sí"}, {"precio en céntimos", "335"}, {"con descuento", "no"}});
    if (HasFatalFailure())
        return;
    const std::vector<std::optional<Procedencia>> &filas =
        RegistroDeOrigenes().at({QStringLiteral("2026"), QStringLiteral("ALBA"), QStringLiteral("00"), 1.0});
    ASSERT_EQ(filas.size(), 2u);
    ASSERT_TRUE(filas[0].has_value());
    EXPECT_EQ(filas[0]->tipo, QStringLiteral("PEDI"));
    EXPECT_EQ(filas[0]->unidades, 3.0);
    EXPECT_FALSE(filas[1].has_value());
    EXPECT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();
}

// A purchase note from its order, given a line more as the supplier
// invoices it and processed there and then: the note is saved with the
// line, which comes from nowhere, and the invoice takes its three rows.
TEST_F(Reglas, UnaFilaNuevaAlProcesarElAlbaranDeCompraEsDelAlbaran)
{
    haz("nuevo pedido de compra", d0, documento("0000000071", {linea("0000000002", "5", "1000")}));
    haz("procesa pedido de compra a albarán", d1, {{"número", "1"}});
    haz("procesa un albarán de compra cambiado a factura", d2,
        {{"número", "1"}, {"fila", "1"}, {"cambio", "línea nueva"}, {"artículo", "0000000004"}, {"cantidad", "11"},
         {"precio en céntimos", "1117"}, {"con descuento", "no"}});
    if (HasFatalFailure())
        return;
    const std::vector<std::optional<Procedencia>> &nota =
        RegistroDeOrigenes().at({QStringLiteral("2026"), QStringLiteral("CALB"), QStringLiteral("00"), 1.0});
    ASSERT_EQ(nota.size(), 2u);
    ASSERT_TRUE(nota[0].has_value());
    EXPECT_EQ(nota[0]->tipo, QStringLiteral("CPED"));
    EXPECT_FALSE(nota[1].has_value());
    const std::vector<std::optional<Procedencia>> &factura =
        RegistroDeOrigenes().at({QStringLiteral("2026"), QStringLiteral("CFAC"), QStringLiteral("00"), 1.0});
    ASSERT_EQ(factura.size(), 2u);
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(factura[size_t(f)].has_value());
        EXPECT_EQ(factura[size_t(f)]->tipo, QStringLiteral("CALB"));
        EXPECT_EQ(factura[size_t(f)]->fila, f + 1.0);
    }
    EXPECT_EQ(factura[1]->unidades, 11.0);
    EXPECT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();
}

// Three notes of one customer invoiced in one run: the one with a general
// discount makes an invoice of its own, so the third note's 8 manuals are
// the first invoice's second line, and the second note's the second
// invoice's only one (seed 99807).
TEST_F(Reglas, LaTandaDeAlbaranesSigueSusPorcentajes)
{
    haz("nuevo albarán", d0, documento("0000000042", {linea("0000000003", "5", "2200")}));
    haz("nuevo albarán", d0, documento("0000000042", {linea("0000000002", "8", "1500")}, "10"));
    haz("nuevo albarán", d0, documento("0000000042", {linea("0000000002", "8", "1500")}));
    haz("factura albaranes", d1,
        {{"factura el albarán 1", "sí"}, {"factura el albarán 2", "sí"}, {"factura el albarán 3", "sí"}});
    if (HasFatalFailure())
        return;
    const auto de = [](double factura) {
        std::vector<std::pair<double, double>> notas;
        for (const std::optional<Procedencia> &p :
             RegistroDeOrigenes().at({QStringLiteral("2026"), QStringLiteral("FACT"), QStringLiteral("00"), factura}))
            notas.push_back(p ? std::pair{p->numero, p->fila} : std::pair{0.0, 0.0});
        return notas;
    };
    EXPECT_EQ(de(1), (std::vector<std::pair<double, double>>{{1, 1}, {3, 1}}));
    EXPECT_EQ(de(2), (std::vector<std::pair<double, double>>{{2, 1}}));
    EXPECT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();
}

TEST_F(Reglas, CadaPasoVeLoQueSeRompe)
{
    // Invoice 1 of customer 44, in one receipt of the portfolio; a ticket of
    // 2 manuals paid in cash; 5,00 put into the drawer.
    haz("nueva factura", d1, documento("0000000044", {linea("0000000002", "1", "1240")}));
    haz("caja: venta", d2,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    haz("caja: movimiento de caja", d2, {{"sale de la caja", "no"}, {"importe en céntimos", "500"}});
    if (HasFatalFailure())
        return;
    const struct {
        const char *caso;
        const dao::DatabaseRef *base;
        QString cambia, deshace;
        const char *paso;
        E fijas;
        const char *regla;
    } casos[] = {
        {"un artículo que ya no está con el código tecleado", &data::BaseArticulos,
         "UPDATE ArticulosTabla SET ArtCodigo = '0000000094' WHERE ArtCodigo = '0000000004'",
         "UPDATE ArticulosTabla SET ArtCodigo = '0000000004' WHERE ArtCodigo = '0000000094'", "caja: venta",
         {{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "1"}, {"paga justo", "sí"}}, "caja-teclado"},
        // A ticket of nothing to pay: the payment window asks what was handed over, and stays.
        {"un artículo sin precio en la caja", &data::BaseArticulos,
         "UPDATE ArticulosTabla SET TPVPrecio = 0 WHERE ArtCodigo = '0000000001'",
         "UPDATE ArticulosTabla SET TPVPrecio = 0.6 WHERE ArtCodigo = '0000000001'", "caja: venta",
         {{"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"paga justo", "sí"}}, "caja-ventana"},
        // The till's count reads what the session holds by the check's own
        // cash (50,00 + 44,00 + 5,00), not the movement's stored 5,01.
        {"un movimiento de la caja guardado por otro importe", &data::BaseMovimientos,
         "UPDATE MOVIMIENTOS SET IMPORTE = 5.01 WHERE IMPORTE = 5", "UPDATE MOVIMIENTOS SET IMPORTE = 5 WHERE IMPORTE = 5.01",
         "caja: arqueo", {{"cuadra", "sí"}}, "caja-arqueo-leido"},
        {"el ticket pagado con otro número", &data::BaseAlbaranes,
         "UPDATE AlbaranesTabla SET ALBARANNumero = 99 WHERE ALBARANCodigoCaja = '0001' AND ALBARANNumero = 1",
         "UPDATE AlbaranesTabla SET ALBARANNumero = 1 WHERE ALBARANCodigoCaja = '0001' AND ALBARANNumero = 99",
         "caja: devuelve un ticket", {{"ticket", "1"}}, "caja-consulta"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        ASSERT_GT((*k.base)->Execute(k.cambia), 0);
        const std::vector<Fallo> f = intenta(k.paso, d3, k.fijas);
        EXPECT_TRUE(incumple(f, QString::fromLatin1(k.regla))) << lista(f).toStdString();
        (*k.base)->Execute(k.deshace);
    }

    // After the closing: its invoice dated before the one numbered before
    // it, its cash payment on the bank; a purchase's payable in another
    // portfolio than the suppliers'.
    haz("caja: cierre", d3, {{"cuadra", "sí"}});
    haz("nueva factura de compra", d3, compra("0000000070", "0000000001", "3", "100"));
    if (HasFatalFailure())
        return;
    const Rotura vistos[] = {
        {"la factura del cierre fechada antes de la anterior", &data::BaseFacturas,
         "UPDATE FacturaTabla SET FACTURAFecha = '01/03/2026' WHERE FACTURACodigoCaja = '0001'",
         "UPDATE FacturaTabla SET FACTURAFecha = '16/03/2026' WHERE FACTURACodigoCaja = '0001'", "caja-factura-fecha"},
        {"el cobro de la factura del cierre en el banco", &data::BaseApuntes,
         "UPDATE lineaapunte SET CuentaAsiento = '5720000002' WHERE CuentaAsiento = '5700000000' AND ConceptoAsiento LIKE "
         "'Pago Ntra.%'",
         "UPDATE lineaapunte SET CuentaAsiento = '5700000000' WHERE CuentaAsiento = '5720000002' AND ConceptoAsiento LIKE "
         "'Pago Ntra.%'",
         "caja-cobro"},
        {"el pago de una compra en otra cartera", &data::BaseRecibosCartera,
         "UPDATE ACUCARTERATABLA SET ACUCARTERACODIGO = '0009' WHERE ACUCARTERALADO = 'C'",
         "UPDATE ACUCARTERATABLA SET ACUCARTERACODIGO = '0002' WHERE ACUCARTERALADO = 'C'", "recibo-de-compra"},
    };
    for (const auto &k : vistos) {
        SCOPED_TRACE(k.caso);
        Azar azar(0);
        Contexto c(azar, usuario_, *escritorio_, d3, {});
        FacturasDeLaCajaBien(c, EjercicioAbierto(), {1});
        RecibosDeCompraEnSuCartera(c, QStringLiteral("CFAC"), 1);
        ASSERT_TRUE(c.fallos.empty()) << c.fallos[0].second.toStdString();
        ASSERT_GT((*k.base)->Execute(k.cambia), 0);
        FacturasDeLaCajaBien(c, EjercicioAbierto(), {1});
        RecibosDeCompraEnSuCartera(c, QStringLiteral("CFAC"), 1);
        ASSERT_EQ(c.fallos.size(), 1u);
        EXPECT_EQ(c.fallos[0].first, QString::fromLatin1(k.regla));
        (*k.base)->Execute(k.deshace);
    }

    // In the next session, a nail sold at 0,61 on the screen, the payment
    // and the stored ticket, where the till's price is 0,60.
    {
        ASSERT_GT(data::BaseArticulos->Execute("UPDATE ArticulosTabla SET TPVPrecio = 0.61 WHERE ArtCodigo = '0000000001'"), 0);
        const std::vector<Fallo> f = intenta(
            "caja: venta", d3, {{"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "1"}, {"paga justo", "sí"}});
        EXPECT_TRUE(incumple(f, QStringLiteral("caja-total"))) << lista(f).toStdString();
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET TPVPrecio = 0.6 WHERE ArtCodigo = '0000000001'");
    }

    // What the count said, a cent the other way; a receipt of an invoice
    // saved again, in another portfolio.
    {
        Azar azar(0);
        usuario_.Olvida();
        usuario_.MsgBox(QStringLiteral("¿Desea realmente grabar el arqueo de caja? Existe un descuadre: faltan 0,01 € en la "
                                       "caja."),
                        ui::vbYesNo, {});
        Contexto c(azar, usuario_, *escritorio_, d3, {});
        DescuadreDicho(c, 1);
        ASSERT_EQ(c.fallos.size(), 1u);
        EXPECT_EQ(c.fallos[0].first, QStringLiteral("caja-descuadre"));
        Contexto d(azar, usuario_, *escritorio_, d3, {});
        RecibosEnSuCartera(d, {{QStringLiteral("1"), QStringLiteral("0001")}}, {{QStringLiteral("1"), QStringLiteral("0003")}});
        ASSERT_EQ(d.fallos.size(), 1u);
        EXPECT_EQ(d.fallos[0].first, QStringLiteral("recibo-movido"));
        // A session opened on the 5th at movement 3 lists movement 2, or one of the 4th.
        for (const std::pair<double, QString> &m : {std::pair<double, QString>{2, QStringLiteral("05/03/2026 Cambio E 5,00")},
                                                     std::pair<double, QString>{4, QStringLiteral("04/03/2026 Cambio E 5,00")}}) {
            Contexto e(azar, usuario_, *escritorio_, d3, {});
            MovimientosDeLaSesion(e, d2, 3, {{3, QStringLiteral("05/03/2026 Cambio E 5,00")}});
            EXPECT_TRUE(e.fallos.empty());
            MovimientosDeLaSesion(e, d2, 3, {m});
            ASSERT_EQ(e.fallos.size(), 1u) << m.second.toStdString();
            EXPECT_EQ(e.fallos[0].first, QStringLiteral("caja-movimientos"));
        }
    }

    // A step that reads, or was refused, and changed a row; one the books
    // said had to go through, refused.
    const Estado antes = Toma();
    Azar azar(0);
    Contexto c(azar, usuario_, *escritorio_, d3, {});
    ASSERT_GT(data::BaseFacturas->Execute(QStringLiteral("UPDATE FacturaTabla SET FACTURACampoLibreTexto5 = 'x'")), 0);
    const Operacion &lee = Operaciones()[size_t(Posicion(QStringLiteral("estado de cuentas")))];
    const Operacion &escribe = Operaciones()[size_t(Posicion(QStringLiteral("nueva factura")))];
    EXPECT_TRUE(incumple(FallosDelPaso(lee, Resultado::Hecho, c, antes), QStringLiteral("lectura-con-cambios")));
    EXPECT_TRUE(incumple(FallosDelPaso(escribe, Resultado::Rechazado, c, antes), QStringLiteral("rechazo-con-cambios")));
    EXPECT_TRUE(FallosDelPaso(escribe, Resultado::Hecho, c, antes).empty());
    c.DebeHacerse(QStringLiteral("la factura existe"));
    EXPECT_TRUE(incumple(FallosDelPaso(escribe, Resultado::Rechazado, c, antes), QStringLiteral("rechazo-indebido")));
    EXPECT_FALSE(incumple(FallosDelPaso(escribe, Resultado::Hecho, c, antes), QStringLiteral("rechazo-indebido")));
}

// What the windows that read a figure show, against what the documents
// give: the statement, the commissions, the inventory and a document's cost.
TEST_F(Reglas, LoQueMuestranLasVentanasEsLoQueDanLosDocumentos)
{
    // Article 2 bought at 7,00 and article 3 at 15,00, then sold: invoice 1
    // of customer 44 (80,11) collected, invoice 2 of 43 to a representative
    // at 5 %, and a delivery note of 44 (8,11) invoiced and still owed.
    ventasDeMarzo();
    haz("cobra un recibo", d2, {{"cartera", "Clientes"}, {"recibo", "1/1/2026"}, {"lo quita de la cartera", "no"}});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Comprueba(Toma(), false).empty()) << lista(Comprueba(Toma(), false)).toStdString();

    const QString cliente = QStringLiteral("0000000044");
    EXPECT_TRUE(ComparaExtracto(cliente, {8822, 8011, 811}).empty()) << lista(ComparaExtracto(cliente, {8822, 8011, 811})).toStdString();
    const struct {
        Extracto leido;
        const char *que;
    } extractos[] = {
        {{8011, 8011, 0}, "la devolución o la factura de un albarán sin contar"},
        {{8822, 7200, 1622}, "un recibo contado dos veces"},
        {{8822, 8822, 0}, "lo pendiente como cobrado"},
    };
    for (const auto &x : extractos)
        EXPECT_TRUE(incumple(ComparaExtracto(cliente, x.leido), QStringLiteral("extracto"))) << x.que;

    // 5 × 3,35 and 1 × 12,40 at 5 %: 0,8375 and 0,62.
    const QDate marzo(2026, 3, 1), finMarzo(2026, 3, 31);
    EXPECT_TRUE(ComparaComisiones(QStringLiteral("0001"), marzo, finMarzo, 2915, 146).empty())
        << lista(ComparaComisiones(QStringLiteral("0001"), marzo, finMarzo, 2915, 146)).toStdString();
    EXPECT_TRUE(incumple(ComparaComisiones(QStringLiteral("0001"), marzo, finMarzo, 2915, 145), QStringLiteral("comisiones-ventana")));
    EXPECT_TRUE(incumple(ComparaComisiones(QStringLiteral("0001"), marzo, finMarzo, 2916, 146), QStringLiteral("comisiones-ventana")));
    EXPECT_TRUE(ComparaComisiones(QStringLiteral("0001"), QDate(2026, 4, 1), QDate(2026, 4, 30), 0, 0).empty());

    // 10 bought, 3 and 1 sold: 6 at the last purchase's 7,00 (the company's option "02").
    EXPECT_TRUE(ComparaInventario(QStringLiteral("0000000002"), 6, 4200).empty())
        << lista(ComparaInventario(QStringLiteral("0000000002"), 6, 4200)).toStdString();
    EXPECT_TRUE(incumple(ComparaInventario(QStringLiteral("0000000002"), 7, 4900), QStringLiteral("inventario")));
    EXPECT_TRUE(incumple(ComparaInventario(QStringLiteral("0000000002"), 6, 4260), QStringLiteral("inventario")));

    // Invoice 1: 3 × 7,00 and 2 × 15,00.
    EXPECT_TRUE(ComparaCosteDocumento(QStringLiteral("FACT"), QStringLiteral("00"), 1, 5100).empty())
        << lista(ComparaCosteDocumento(QStringLiteral("FACT"), QStringLiteral("00"), 1, 5100)).toStdString();
    EXPECT_TRUE(incumple(ComparaCosteDocumento(QStringLiteral("FACT"), QStringLiteral("00"), 1, 5000), QStringLiteral("margen")));
    EXPECT_TRUE(incumple(ComparaCosteDocumento(QStringLiteral("FACT"), QStringLiteral("00"), 9, 0), QStringLiteral("margen")));

    // The same read off their windows by the steps, and handed to the
    // books' rules: what each read holds until a row it shows breaks.
    const Estado hecho = Toma();
    const QString aOcho = QStringLiteral("UPDATE COMPRASALBARANESLineas SET COMPRASALBARAN2Precio = 8, COMPRASALBARAN2Importe = 80");
    const QString aSiete = QStringLiteral("UPDATE COMPRASALBARANESLineas SET COMPRASALBARAN2Precio = 7, COMPRASALBARAN2Importe = 70");
    const struct {
        const char *paso;
        E fijas;
        const char *ventana;
        Rotura rotura;
    } lecturas[] = {
        {"estado de cuentas", {{"cliente", "0000000044"}}, "Estado de Cuentas",
         {"el recibo pendiente de otro importe", &data::BaseRecibosCartera,
          "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE + 1 WHERE ACUCARTERAFACTURA = 3",
          "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE - 1 WHERE ACUCARTERAFACTURA = 3",
          "extracto"}},
        {"comisiones de un representante", {}, "Comisiones/Representantes",
         {"una línea a otro porcentaje", &data::BaseComisiones,
          "UPDATE COMISIONESTAB SET COMICOMISION = 6 WHERE COMILINEA = 1",
          "UPDATE COMISIONESTAB SET COMICOMISION = 5 WHERE COMILINEA = 1", "comisiones-ventana"}},
        // Invoice 1 sold 3 × 12,40 and 2 × 20,00 less 10 %; the run's 2 × 3,35.
        {"ventas por artículos", {}, "Vtas. por Artículos",
         {"una línea de otras unidades", &data::BaseFacturas,
          "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 4 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
          "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 3 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
          "ventas-por-articulos"}},
        // The hammers cost the 7,00 of their note; they are valued at it.
        {"inventario", {}, "Inventario Simple", {"la compra a otro precio", &data::BaseComprasAlbaranes, aOcho, aSiete, "inventario"}},
        {"márgenes de un documento", {{"tipo", "FACT"}, {"número", "1"}}, "Márgenes",
         {"la compra a otro precio", &data::BaseComprasAlbaranes, aOcho, aSiete, "margen"}},
        {"monitor de ventas", {}, "Monitor de ventas",
         {"una línea de otras unidades", &data::BaseFacturas,
          "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 4 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
          "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 3 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
          "monitor-ventas"}},
        // Invoice 3 prints its one receipt of 8,11, which then turns out a purchase's.
        {"imprime una factura", {{"número", "3"}}, "Factura impresa",
         {"el recibo impreso, del otro lado", &data::BaseRecibosCartera,
          "UPDATE ACUCARTERATABLA SET ACUCARTERALADO = 'C' WHERE ACUCARTERAFACTURA = 3 AND ACUCARTERALADO = 'V'",
          "UPDATE ACUCARTERATABLA SET ACUCARTERALADO = 'V' WHERE ACUCARTERAFACTURA = 3 AND ACUCARTERALADO = 'C'",
          "vencimientos-impresos"}},
    };
    for (const auto &l : lecturas) {
        SCOPED_TRACE(l.paso);
        haz(l.paso, d3, l.fijas);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(leido_.size(), 1u);
        EXPECT_EQ(leido_[0].ventana, QString::fromUtf8(l.ventana));
        const PasoDado dado({leido_, {}});
        rompe({l.rotura}, hecho);
    }
}

// March settled at 5 % (invoice 2 of 43, the representative's: 16,75 and
// 12,40 earn 0,84 and 0,62), then the rate typed down to 4 % and the
// commissions recalculated: 0,67 and 0,50, the cost of 2 March; both
// settled rows changed, and the tool says so. A row, a figure paid or what
// the tool says, broken, fails the rule.
TEST_F(Reglas, ElRecalculoRehaceLasFilasYCuentaLasLiquidadasQueCambian)
{
    ventasDeMarzo();
    haz("liquida las comisiones", d3, {{"mes", "3"}, {"código corto", "no"}});
    if (HasFatalFailure())
        return;
    const Estado antes = Toma();
    haz("recalcula las comisiones", d3,
        {{"cambia la tasa", "sí"}, {"tasa", "4"}, {"con facturación automática", "sí"}, {"código corto", "sí"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 1u);
    EXPECT_EQ(leido_[0].ventana, QStringLiteral("Recálculo de comisiones"));
    EXPECT_EQ(leido_[0].clave, QStringLiteral("0001|1|4"));
    ASSERT_EQ(leido_[0].textos.size(), 1);
    EXPECT_TRUE(leido_[0].textos[0].contains(QStringLiteral(
        "Comisiones recalculadas: 2. Comisiones ya liquidadas que cambian: 2. La diferencia irá en la próxima")))
        << leido_[0].textos[0].toStdString();
    QStringList importes;
    Filas(data::BaseComisiones,
          QStringLiteral("SELECT COMIIMPCOMISION, COMICOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = 2 ORDER BY COMILINEA"),
          [&](dao::Recordset &r) { importes << Euros(Centimos(Numero(r.value(0)))) + u'@' + Texto(r.value(1)); });
    EXPECT_EQ(importes, (QStringList{"0,67@4", "0,50@4"}));
    {
        const PasoDado dado({leido_, {}});
        rompe({{"una fila a otro importe", &data::BaseComisiones,
                "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION + 0.01 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 2",
                "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION - 0.01 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 2",
                "comisiones-recalculo"},
               {"una fila a otro coste", &data::BaseComisiones,
                "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE + 1 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 1",
                "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE - 1 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 1",
                "comisiones-recalculo"},
               {"una fila de otra línea", &data::BaseComisiones,
                "UPDATE COMISIONESTAB SET COMILINEA = 9 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 2",
                "UPDATE COMISIONESTAB SET COMILINEA = 2 WHERE COMIDOCUMENTO = 2 AND COMILINEA = 9", "comisiones-recalculo"},
               // What a settlement paid, changed in its file: the check's record
               // of what it paid holds the file to it.
               {"lo pagado por una fila", &data::BaseComisiones,
                "UPDATE LIQUIDACIONESLINEAS SET LIQLCOMISION = LIQLCOMISION + 0.01 WHERE LIQLDOCUMENTO = 2 AND LIQLLINEA = 1",
                "UPDATE LIQUIDACIONESLINEAS SET LIQLCOMISION = LIQLCOMISION - 0.01 WHERE LIQLDOCUMENTO = 2 AND LIQLLINEA = 1",
                "liquidacion"}},
              antes);
    }
    // What the tool says, against the same rows.
    const Libro libro = LeeLibro();
    const Modelo modelo(libro);
    const Costes costes(modelo, &antes.fichas);
    const auto dice = [&](const QString &texto) {
        return ComparaRecalculo(libro, costes, antes, leido_[0].clave, {texto});
    };
    EXPECT_TRUE(dice(leido_[0].textos[0]).empty()) << lista(dice(leido_[0].textos[0])).toStdString();
    for (const char *texto :
         {"Las comisiones de este representante se calcularon correctamente. Comisiones recalculadas: 2.",
          "Las comisiones de este representante se calcularon correctamente. Comisiones recalculadas: 2. Comisiones ya "
          "liquidadas que cambian: 1.",
          "Las comisiones de este representante se calcularon correctamente. Comisiones recalculadas: 3. Comisiones ya "
          "liquidadas que cambian: 2."}) {
        SCOPED_TRACE(texto);
        EXPECT_TRUE(incumple(dice(QString::fromUtf8(texto)), QStringLiteral("comisiones-recalculo")));
    }
    // The rate the step typed, not the record's.
    EXPECT_TRUE(incumple(ComparaRecalculo(libro, costes, antes, QStringLiteral("0001|1|5"), leido_[0].textos),
                         QStringLiteral("comisiones-recalculo")));
}

// Quotation 1 of customer 43 (its representative at 5 %) sells 2 hammers at
// 12,40 and a glue at 3,35, the glue's commission typed as 7 %; the cycle
// makes it into order 1, whose rows are the quotation's. Then 10 hammers
// bought on 27/02 at 9,00 move their cost (the last price) from 7,00 to
// 9,00, and invoice 1 sells a hammer and a glue on the quotation's day at
// the representative's 5 %. Each row has one answer: the order's copied
// hammer keeps 7,00, the invoice's costs 9,00 though the quotation's row
// of that day holds 7,00, the invoice's glue is at 5 % whatever the
// quotation's line of it was typed at.
TEST_F(Reglas, CadaComisionTieneUnaRespuesta)
{
    estado_ = Toma();
    paso("nuevo albarán de compra", d0, compra("0000000070", "0000000002", "10", "700"));
    paso("nuevo presupuesto", d1, documento("0000000043", {linea("0000000002", "2", "1240"), linea("0000000004", "1", "335")}));
    paso("cambia presupuesto", d1, {{"número", "1"}, {"fila", "2"}, {"cambio", "comisión"}, {"comisión", "7"}});
    paso("ciclo: presupuestos a pedidos", d2,
         {{"marca el documento 1", "sí"}, {"con su línea 1/1", "sí"}, {"con su línea 1/2", "sí"}});
    paso("nueva factura de compra", d0, compra("0000000070", "0000000002", "10", "900"));
    paso("nueva factura", d1, documento("0000000043", {linea("0000000002", "1", "1240"), linea("0000000004", "1", "335")}));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(cifras(data::BaseComisiones,
                     QStringLiteral("SELECT COMISIONESDOCUMENTO, COMIARTICULO, COMICOMISION, ROUND(COMIIMPCOMISION, 4), "
                                    "COMIPRECIOVENTA, COMIPRECIOCOSTE, COMIFECHALIQUID FROM COMISIONESTAB ORDER BY "
                                    "COMISIONESDOCUMENTO, COMILINEA")),
              (std::vector<std::string>{"FACT|0000000002|5|0.62|12.4|9|02/03/2026", "FACT|0000000004|5|0.17|3.35|0|02/03/2026",
                                        "PEDI|0000000002|5|1.24|24.8|7|02/03/2026", "PEDI|0000000004|7|0.23|3.35|0|02/03/2026",
                                        "PRES|0000000002|5|1.24|24.8|7|02/03/2026", "PRES|0000000004|7|0.23|3.35|0|02/03/2026"}));
    const Estado hecho = estado_;
    const auto fila = [](const char *tipo, const char *articulo, const char *cambio) {
        return QStringLiteral("UPDATE COMISIONESTAB SET %1 WHERE COMISIONESDOCUMENTO = '%2' AND COMIARTICULO = '%3'")
            .arg(QString::fromUtf8(cambio), QString::fromLatin1(tipo), QString::fromLatin1(articulo));
    };
    rompe({{"la fila copiada del martillo al coste del día", &data::BaseComisiones,
            fila("PEDI", "0000000002", "COMIPRECIOCOSTE = 9"), fila("PEDI", "0000000002", "COMIPRECIOCOSTE = 7"), "coste"},
           {"la fila de la factura al coste que tuvo la del presupuesto", &data::BaseComisiones,
            fila("FACT", "0000000002", "COMIPRECIOCOSTE = 7"), fila("FACT", "0000000002", "COMIPRECIOCOSTE = 9"), "coste"},
           // A rate typed into another line of the glue, a row like the quotation's.
           {"la cola de la factura al 7 % de la del presupuesto", &data::BaseComisiones,
            fila("FACT", "0000000004", "COMICOMISION = 7, COMIIMPCOMISION = 0.2345"),
            fila("FACT", "0000000004", "COMICOMISION = 5, COMIIMPCOMISION = 0.1675"), "comisiones"},
           {"la cola del pedido a la tasa fija", &data::BaseComisiones,
            fila("PEDI", "0000000004", "COMICOMISION = 5, COMIIMPCOMISION = 0.1675"),
            fila("PEDI", "0000000004", "COMICOMISION = 7, COMIIMPCOMISION = 0.2345"), "comisiones"}},
          hecho);

    // The invoice's hammer sold 3 times: a document a step changed has a
    // row for each line its rate gives one.
    const Estado antes = estado_;
    haz("cambia factura", d3, {{"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "3"}});
    if (HasFatalFailure())
        return;
    const PasoDado dado({leido_, {}});
    const std::vector<std::string> cola = cifras(
        data::BaseComisiones, QStringLiteral("SELECT COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMIREPRESENTANTE, COMICOMISION, "
                                             "COMIIMPCOMISION, COMILIQUIDADO, COMIFECHALIQUID, COMIPRECIOVENTA, COMIPRECIOCOSTE, "
                                             "COMIUNIDADCOSTE, COMICODCLIENTE, COMINOMCLIENTE, COMISIONESDOCUMENTO, COMICANAL FROM "
                                             "COMISIONESTAB WHERE COMISIONESDOCUMENTO = 'FACT' AND COMILINEA = 2"));
    ASSERT_EQ(cola.size(), 1u);
    QStringList valores;
    for (const QString &v : QString::fromStdString(cola[0]).split(u'|'))
        valores << u'\'' + v + u'\'';
    rompe({{"la cola de la factura cambiada sin su fila", &data::BaseComisiones,
            "DELETE FROM COMISIONESTAB WHERE COMISIONESDOCUMENTO = 'FACT' AND COMILINEA = 2",
            QStringLiteral("INSERT INTO COMISIONESTAB (COMIDOCUMENTO, COMIARTICULO, COMILINEA, COMIREPRESENTANTE, "
                           "COMICOMISION, COMIIMPCOMISION, COMILIQUIDADO, COMIFECHALIQUID, COMIPRECIOVENTA, "
                           "COMIPRECIOCOSTE, COMIUNIDADCOSTE, COMICODCLIENTE, COMINOMCLIENTE, COMISIONESDOCUMENTO, "
                           "COMICANAL) VALUES (%1)")
                .arg(valores.join(u',')),
            "comisiones"}},
          antes);
}

// Invoice 1 of customer 43 written in 2026; the office goes to 2027 and
// back: the old year's rows are seen as the check left them, not excused by
// the switch.
TEST_F(Reglas, LasFilasDeOtroAnoSeMiranAlVolver)
{
    estado_ = Toma();
    paso("nueva factura", d1, documento("0000000043", {linea("0000000002", "1", "1240")}));
    paso("cambia de ejercicio", QDate(2027, 1, 4), {{"año", "2027"}});
    const Estado antes = estado_;
    haz("cambia de ejercicio", QDate(2027, 1, 5), {{"año", "2026"}});
    if (HasFatalFailure())
        return;
    const PasoDado dado({leido_, {}});
    ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
    rompe({{"la fila a otra tasa", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMICOMISION = 6, COMIIMPCOMISION = 0.744",
            "UPDATE COMISIONESTAB SET COMICOMISION = 5, COMIIMPCOMISION = 0.62", "comisiones"},
           {"la fila a otro coste", &data::BaseComisiones, "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE + 1",
            "UPDATE COMISIONESTAB SET COMIPRECIOCOSTE = COMIPRECIOCOSTE - 1", "coste"}},
          antes);
}

// Invoice 1 of customer 43 (two instalments at 30 days) for 15,03: 7,52 on
// 01/04/2026 and the 7,51 left on 01/05/2026; supplier 73's giro of 25,41
// in 12,71 and 12,70; supplier 70's note of 11,00 in one receipt at 30
// days. A receipt a day late or a cent from one instalment to the other is
// not its payment method's, though the receipts still add up.
TEST_F(Reglas, LosRecibosVencenPorLosPlazosDeSuForma)
{
    haz("nueva factura de compra", d1, compra("0000000073", "0000000002", "3", "700"));
    haz("nueva factura de compra", d1, compra("0000000070", "0000000003", "1", "1000"));
    haz("nueva factura", d1, documento("0000000043", {linea("0000000002", "1", "1242")}));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recibos(),
              (std::vector<std::string>{"C|1|1|12.71|01/04/2026", "C|1|2|12.7|01/05/2026", "C|2|3|11|01/04/2026",
                                        "V|1|1|7.52|01/04/2026", "V|1|2|7.51|01/05/2026"}));
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    const auto recibo = [](const char *lado, int factura, const char *cambio, const char *numero = "") {
        return QStringLiteral("UPDATE ACUCARTERATABLA SET %1 WHERE ACUCARTERALADO = '%2' AND ACUCARTERAFACTURA = %3%4")
            .arg(QString::fromLatin1(cambio), QString::fromLatin1(lado), QString::number(factura),
                 *numero ? QStringLiteral(" AND ACUCARTERANUMRECIBO = '%1'").arg(QString::fromLatin1(numero)) : QString());
    };
    rompe({{"un céntimo del primer plazo en el segundo", &data::BaseRecibosCartera,
            recibo("V", 1,
                   "ACUCARTERAIMPORTE = CASE ACUCARTERANUMRECIBO WHEN '1' THEN 7.51 ELSE 7.52 END, ACUCARTERAIMPPENDIENTE "
                   "= CASE ACUCARTERANUMRECIBO WHEN '1' THEN 7.51 ELSE 7.52 END"),
            recibo("V", 1,
                   "ACUCARTERAIMPORTE = CASE ACUCARTERANUMRECIBO WHEN '1' THEN 7.52 ELSE 7.51 END, ACUCARTERAIMPPENDIENTE "
                   "= CASE ACUCARTERANUMRECIBO WHEN '1' THEN 7.52 ELSE 7.51 END"),
            "recibo-vencimiento"},
           {"el primer plazo un día tarde", &data::BaseRecibosCartera,
            recibo("V", 1, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 1", "1"),
            recibo("V", 1, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 1", "1"),
            "recibo-vencimiento"},
           {"el segundo plazo del giro a 30 días", &data::BaseRecibosCartera,
            recibo("C", 1, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 30", "2"),
            recibo("C", 1, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 30", "2"),
            "recibo-vencimiento"},
           {"el pagaré al día de la factura", &data::BaseRecibosCartera,
            recibo("C", 2, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 30"),
            recibo("C", 2, "ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 30"), "recibo-vencimiento"}},
          hecho);
}

// Customer 42's card and supplier 71's pay in cash. Invoice 1 of 42 for
// 15,03 with "Giro 30 y 60" (0008) typed in its F. Pago: 7,52 on 01/04/2026
// and 7,51 on 01/05/2026; 71's for 11,00 with the promissory note at 30
// days (0010): one payable on 01/04/2026. Stored with the card's method, or
// due as the card's terms give, they are not what was typed.
TEST_F(Reglas, LosRecibosSonLosDeLaFormaTecleadaEnElDocumento)
{
    E deCompra = compra("0000000071", "0000000003", "1", "1000");
    deCompra.insert(deCompra.end(), {{"forma de pago propia", "sí"}, {"forma de pago", "0010"}});
    E venta = documento("0000000042", {linea("0000000002", "1", "1242")});
    venta.insert(venta.end(), {{"forma de pago propia", "sí"}, {"forma de pago", "0008"}});
    haz("nueva factura de compra", d1, deCompra);
    haz("nueva factura", d1, venta);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recibos(),
              (std::vector<std::string>{"C|1|1|11|01/04/2026", "V|1|1|7.52|01/04/2026", "V|1|2|7.51|01/05/2026"}));
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"la factura guardada con la forma de pago de su ficha", &data::BaseFacturas,
            "UPDATE FacturaTabla SET FACTURANumFPAGO = '0001' WHERE FACTURANumero = 1",
            "UPDATE FacturaTabla SET FACTURANumFPAGO = '0008' WHERE FACTURANumero = 1", "forma-de-pago"},
           {"el pagaré al día de la factura, como sin plazos", &data::BaseRecibosCartera,
            "UPDATE ACUCARTERATABLA SET ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 30 WHERE ACUCARTERALADO = 'C'",
            "UPDATE ACUCARTERATABLA SET ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 30 WHERE ACUCARTERALADO = 'C'",
            "recibo-vencimiento"}},
          hecho);
}

// Invoice 1 of 2026 of customer 43 for 121,00: 60,50 on 09/01/2027 and
// 60,50 on 08/02/2027; its first receipt remitted with 2027 open, then 2026
// opened again. Not saved since, the invoice is still held to its
// instalments: a remitted receipt a month late, or a cent from the pending
// one in it, is not its payment method's. Saved again from 2027 with 6
// units (181,50), it keeps the remitted one and issues the 121,00 left over
// the second instalment, 08/02/2027: a day later, or a cent short, is not
// what that save issues.
TEST_F(Reglas, UnReciboRemesadoConOtroAnoAbiertoSigueEnSuPlazo)
{
    estado_ = Toma();
    paso("nueva factura", QDate(2026, 12, 10), documento("0000000043", {linea("0000000002", "4", "2500")}));
    paso("liquida las comisiones", QDate(2026, 12, 20), {{"mes", "12"}});
    paso("cambia de ejercicio", QDate(2027, 1, 1), {{"año", "2027"}});
    paso("remesa", QDate(2027, 1, 4),
         {{"remesa el recibo 1/1/2026", "sí"}, {"remesa el recibo 2/1/2026", "no"},
          {"el otro puesto las remesa antes", "no"}});
    const Estado antes = estado_;
    haz("cambia de ejercicio", QDate(2027, 1, 5), {{"año", "2026"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recibos(), (std::vector<std::string>{"V|1|1|60.5|09/01/2027", "V|1|2|60.5|08/02/2027"}));
    const auto recibo = [](const char *cambio, const char *numero = "") {
        return QStringLiteral("UPDATE ACUCARTERATABLA SET %1 WHERE ACUCARTERALADO = 'V' AND ACUCARTERAFACTURA = 1%2")
            .arg(QString::fromLatin1(cambio),
                 *numero ? QStringLiteral(" AND ACUCARTERANUMRECIBO = '%1'").arg(QString::fromLatin1(numero)) : QString());
    };
    {
        const PasoDado dado({leido_, {}});
        ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
        rompe({{"el recibo remesado un mes tarde", &data::BaseRecibosCartera,
                recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 30", "1"),
                recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 30", "1"), "recibo-vencimiento"},
               {"un céntimo del pendiente en el remesado", &data::BaseRecibosCartera,
                recibo("ACUCARTERAIMPORTE = CASE ACUCARTERANUMRECIBO WHEN '1' THEN 60.51 ELSE 60.49 END"),
                recibo("ACUCARTERAIMPORTE = 60.5"), "recibo-vencimiento"}},
              antes);
        estado_ = Toma(&antes);
    }
    paso("cambia de ejercicio", QDate(2027, 1, 6), {{"año", "2027"}});
    paso("cambia un mes liquidado del año anterior", QDate(2027, 1, 10),
         {{"cómo", "cambia una factura"}, {"número", "1"}, {"fila", "1"}, {"cambio", "cantidad"}, {"cantidad", "6"}});
    const Estado regrabada = estado_;
    haz("cambia de ejercicio", QDate(2027, 1, 12), {{"año", "2026"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recibos(), (std::vector<std::string>{"V|1|1|60.5|09/01/2027", "V|1|2|121|08/02/2027"}));
    const PasoDado vuelta({leido_, {}});
    ASSERT_TRUE(Comprueba(regrabada, false).empty()) << lista(Comprueba(regrabada, false)).toStdString();
    rompe({{"lo que queda emitido un día tarde", &data::BaseRecibosCartera,
            recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 1", "2"),
            recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 1", "2"), "recibo-vencimiento"},
           {"lo que queda emitido un céntimo de menos", &data::BaseRecibosCartera,
            recibo("ACUCARTERAIMPORTE = 120.99", "2"), recibo("ACUCARTERAIMPORTE = 121", "2"), "factura-recibos"},
           {"lo que queda emitido en el primer plazo", &data::BaseRecibosCartera,
            recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO - 30", "2"),
            recibo("ACUCARTERAVENCIMIENTO = ACUCARTERAVENCIMIENTO + 30", "2"), "recibo-vencimiento"}},
          regrabada);
}

// Cash typed in F. Pago over a card that pays through the portfolio: the
// sale is collected and the purchase paid in cash, whatever bank the card
// would have chosen.
TEST_F(Reglas, LoTecleadoAlContadoSeCobraEnCaja)
{
    E deCompra = compra("0000000070", "0000000003", "1", "1000");
    deCompra.insert(deCompra.end(), {{"forma de pago propia", "sí"}, {"forma de pago", "0001"}});
    E venta = documento("0000000044", {linea("0000000002", "1", "1242")});
    venta.insert(venta.end(), {{"forma de pago propia", "sí"}, {"forma de pago", "0001"}});
    haz("nueva factura de compra", d1, deCompra);
    haz("nueva factura", d1, venta);
    if (HasFatalFailure())
        return;
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"la venta cobrada en el banco", &data::BaseApuntes,
            "UPDATE lineaapunte SET CuentaAsiento = '5720000002' WHERE CuentaAsiento = '5700000000' AND "
            "ConceptoAsiento LIKE 'Pago Ntra.%'",
            "UPDATE lineaapunte SET CuentaAsiento = '5700000000' WHERE CuentaAsiento = '5720000002' AND "
            "ConceptoAsiento LIKE 'Pago Ntra.%'",
            "cobro-de-la-forma"},
           {"la compra pagada desde el banco", &data::BaseApuntes,
            "UPDATE lineaapunte SET CuentaAsiento = '5720000002' WHERE CuentaAsiento = '5700000000' AND "
            "ConceptoAsiento LIKE 'Pago Su%'",
            "UPDATE lineaapunte SET CuentaAsiento = '5700000000' WHERE CuentaAsiento = '5720000002' AND "
            "ConceptoAsiento LIKE 'Pago Su%'",
            "cobro-de-la-forma"},
           {"la venta sin su cobro", &data::BaseApuntes,
            "UPDATE lineaapunte SET ConceptoAsiento = 'Cobro' WHERE ConceptoAsiento LIKE 'Pago Ntra.%'",
            "UPDATE lineaapunte SET ConceptoAsiento = 'Pago Ntra. Fra. ' || DocumentoAsiento WHERE ConceptoAsiento = "
            "'Cobro'",
            "cobro-de-la-forma"}},
          hecho);
}

// The till's day: 2 manuals in cash and a hammer by card, closed into an
// invoice each. The card's invoice is owed by the card company, 15,00 in
// one receipt, and moves the cash account not at all.
TEST_F(Reglas, LaTarjetaDebeLoQueCobraronSusTickets)
{
    haz("caja: venta", d3,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    haz("caja: venta con tarjeta", d3, {{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}});
    haz("caja: cierre", d3, {{"cuadra", "sí"}});
    if (HasFatalFailure())
        return;
    const std::vector<std::string> tarjeta = cifras(
        data::BaseFacturas, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURANumFPAGO = '0006'"));
    const std::vector<std::string> contado = cifras(
        data::BaseFacturas, QStringLiteral("SELECT FACTURANumero FROM FacturaTabla WHERE FACTURANumFPAGO = '0001'"));
    ASSERT_EQ(tarjeta.size(), 1u);
    ASSERT_EQ(contado.size(), 1u);
    const QString numero = QString::fromStdString(tarjeta[0]);
    EXPECT_EQ(cifras(data::BaseRecibosCartera,
                     QStringLiteral("SELECT ACUCARTERACODIGO, ACUCARTERAIMPORTE FROM ACUCARTERATABLA WHERE ACUCARTERAFACTURA = ") +
                         numero),
              std::vector<std::string>{"0001|15"});
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    const QString suyo = QStringLiteral("%1").arg(numero.toLongLong(), 10, 10, QLatin1Char('0'));
    const QString delContado =
        QStringLiteral("%1").arg(QString::fromStdString(contado[0]).toLongLong(), 10, 10, QLatin1Char('0'));
    rompe({{"el cobro en caja de la factura de contado a nombre de la de tarjeta", &data::BaseApuntes,
            QStringLiteral("UPDATE lineaapunte SET DocumentoAsiento = '%1' WHERE ConceptoAsiento LIKE 'Pago Ntra.%' AND "
                           "DocumentoAsiento = '%2'")
                .arg(suyo, delContado),
            QStringLiteral("UPDATE lineaapunte SET DocumentoAsiento = '%1' WHERE ConceptoAsiento LIKE 'Pago Ntra.%' AND "
                           "DocumentoAsiento = '%2'")
                .arg(delContado, suyo),
            "caja-factura"},
           {"el recibo de la tarjeta un céntimo de menos", &data::BaseRecibosCartera,
            "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = 14.99, ACUCARTERAIMPPENDIENTE = 14.99 WHERE ACUCARTERAFACTURA = " +
                numero,
            "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPORTE = 15, ACUCARTERAIMPPENDIENTE = 15 WHERE ACUCARTERAFACTURA = " +
                numero,
            "caja-factura"}},
          hecho);
}

// Invoice 14 imported: 2 manuals at 10,00 with the source's VAT code 1,
// the band of 21 %, though the manual's own VAT is 10 %: the line keeps the
// source's rates.
TEST_F(Reglas, UnaLineaImportadaLlevaLosTiposDeSuOrigen)
{
    haz("importa facturas", d1,
        {{"facturas", "1"}, {"número de la factura", "14"}, {"cobrada por el banco", "no"}, {"artículo", "0000000003"},
         {"cantidad", "2"}, {"precio en céntimos", "1000"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(cifras(data::BaseFacturas, QStringLiteral("SELECT FACTURAS2Iva, FACTURAS2PorcenRecar, FACTURAS2Irpf, "
                                                        "FACTURAS2RegIva FROM FACTURASLineas WHERE FACTURAS2Numero = 14")),
              std::vector<std::string>{"21|0|0|0"});
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    const auto linea = [](const char *cambio) {
        return QStringLiteral("UPDATE FACTURASLineas SET %1 WHERE FACTURAS2Numero = 14").arg(QString::fromLatin1(cambio));
    };
    rompe({{"la línea al IVA de su artículo", &data::BaseFacturas, linea("FACTURAS2Iva = 10"),
            linea("FACTURAS2Iva = 21"), "linea-tipos"},
           {"la línea con una retención que su origen no tiene", &data::BaseFacturas, linea("FACTURAS2Irpf = 15"),
            linea("FACTURAS2Irpf = 0"), "linea-tipos"}},
          hecho);
}

// A line's commission typed in a saved invoice: its row is at the rate
// typed, and a row at another rate is wrong even when its amount is that
// rate's on the sale.
TEST_F(Reglas, LaComisionTecleadaEsLaDeSuFila)
{
    haz("nueva factura", d1, documento("0000000043", {linea("0000000004", "5", "335"), linea("0000000002", "1", "1240")}));
    haz("cambia factura", d2, {{"número", "1"}, {"fila", "2"}, {"cambio", "comisión"}, {"comisión", "7"}});
    if (HasFatalFailure())
        return;
    QStringList filas;
    Filas(data::BaseComisiones,
          QStringLiteral("SELECT COMIIMPCOMISION, COMICOMISION FROM COMISIONESTAB WHERE COMIDOCUMENTO = 1 ORDER BY COMILINEA"),
          [&](dao::Recordset &r) { filas << Euros(Centimos(Numero(r.value(0)))) + u'@' + Texto(r.value(1)); });
    // 16,75 at the representative's 5 %, 12,40 at the 7 % typed.
    EXPECT_EQ(filas, (QStringList{"0,84@5", "0,87@7"}));
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"la fila tecleada vuelta al 5 % con su importe", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMICOMISION = 5, COMIIMPCOMISION = COMIIMPCOMISION - 0.248 WHERE COMIDOCUMENTO = 1 "
            "AND COMILINEA = 2",
            "UPDATE COMISIONESTAB SET COMICOMISION = 7, COMIIMPCOMISION = COMIIMPCOMISION + 0.248 WHERE COMIDOCUMENTO = 1 "
            "AND COMILINEA = 2",
            "comisiones"},
           {"la fila tecleada al 7 % con el importe del 5 %", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION - 0.248 WHERE COMIDOCUMENTO = 1 AND COMILINEA = 2",
            "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION + 0.248 WHERE COMIDOCUMENTO = 1 AND COMILINEA = 2",
            "comisiones"},
           {"la fila no tecleada al 7 % con su importe", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMICOMISION = 7, COMIIMPCOMISION = COMIIMPCOMISION + 0.335 WHERE COMIDOCUMENTO = 1 "
            "AND COMILINEA = 1",
            "UPDATE COMISIONESTAB SET COMICOMISION = 5, COMIIMPCOMISION = COMIIMPCOMISION - 0.335 WHERE COMIDOCUMENTO = 1 "
            "AND COMILINEA = 1",
            "comisiones"}},
          hecho);
}

// The old year open again after the new one began: the new year's files,
// not open, are read from disk; its opening stock is the old year's close.
TEST_F(Reglas, LosFicherosDeOtroAnoSeLeenDelDisco)
{
    haz("nuevo albarán de compra", QDate(2026, 12, 1), compra("0000000070", "0000000002", "10", "700"));
    E f1{{"cliente", "0000000044"}, {"líneas", "1"}};
    const E l1 = linea("0000000002", "3", "1240");
    f1.insert(f1.end(), l1.begin(), l1.end());
    f1.push_back({"con descuento general", "no"});
    haz("nueva factura", QDate(2026, 12, 16), f1);
    haz("cambia de ejercicio", QDate(2027, 1, 4), {{"año", "2027"}});
    haz("nueva factura", QDate(2027, 1, 5), f1);
    haz("cambia de ejercicio", QDate(2027, 1, 8), {{"año", "2026"}});
    if (HasFatalFailure())
        return;
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();

    const auto abre = [](const char *nombre) {
        return data::EspacioTrabajo().OpenDatabase(
            dao::DBEngine::resolvePath(sesion().CarpetaEmpresa + QString::fromUtf8(nombre)), dao::OpenMode::Shared);
    };
    dao::DatabaseRef stocks = abre("STOCKS2027.MDB");
    dao::DatabaseRef apuntes = abre("Apuntes del ejercicio2027.mdb");
    // 7 carried into 2027: 10 bought, 3 sold.
    const std::vector<Rotura> casos = {
        {"el stock que empieza el año nuevo", &stocks,
         "UPDATE CSTOCK SET CSTOCKINICIAL = 8 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKINICIAL = 7 WHERE CSTOCKARTICULO = '0000000002'", "stock-arrastre"},
        {"el estante del año nuevo", &stocks,
         "UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK + 1 WHERE CSTOCKARTICULO = '0000000002'",
         "UPDATE CSTOCK SET CSTOCKSTOCK = CSTOCKSTOCK - 1 WHERE CSTOCKARTICULO = '0000000002'", "stock-almacenes"},
        {"un asiento del año nuevo que no cuadra", &apuntes,
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento + 1 WHERE NumeroAsiento = '0000001' AND DebeAsiento <> 0",
         "UPDATE lineaapunte SET DebeAsiento = DebeAsiento - 1 WHERE NumeroAsiento = '0000001' AND DebeAsiento <> 0",
         "asiento-descuadrado"},
        {"un asiento del año nuevo que desaparece", &apuntes,
         "UPDATE lineaapunte SET NumeroAsiento = 'X000001' WHERE NumeroAsiento = '0000001'",
         "UPDATE lineaapunte SET NumeroAsiento = '0000001' WHERE NumeroAsiento = 'X000001'", "asiento-desaparecido"},
    };
    rompe(casos, hecho);
    stocks->Close();
    apuntes->Close();
}

// A landlord's rent withholding: what the quarter's return and the annual
// summary declare is what its invoices withhold.
TEST_F(Reglas, LasRetencionesDeclaradasSonLasDeLasFacturas)
{
    // The company's landlord, supplier 72, withholds at the rents' 19 % (row
    // 19 of the rates, its code 8), posted to 4751000019, the account the
    // return reads.
    ASSERT_EQ(data::BaseProveedores->Lookup(
                  QStringLiteral("SELECT ProvPorcenirIrpf FROM ProveedoresTabla WHERE ProvCodigo = '0000000072'")).toDouble(),
              8);
    ASSERT_GT(data::BaseEmpresas->Execute(
                  QStringLiteral("UPDATE CUENTASP SET CASILLAIRPF91 = 4751000019, CASILLAIRPF92 = 4751000019 WHERE "
                                 "NUMcuentap = ?"),
                  {sesion().EmpresaActiva.trimmed()}),
              0);
    haz("nueva factura de compra", d1, compra("0000000072", "0000000002", "1", "100000"));
    if (HasFatalFailure())
        return;
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    ASSERT_EQ(data::BaseComprasFacturas->Lookup(QStringLiteral("SELECT ComprasFacturaRetirpf FROM ComprasFacturaTabla")).toDouble(),
              190);

    dao::DatabaseRef resumen = data::BaseModelo180;
    if (!Abierta(resumen))
        resumen = data::EspacioTrabajo().OpenDatabase(
            dao::DBEngine::resolvePath(sesion().CarpetaEmpresa + QStringLiteral("18%1%2.MDB").arg(EjercicioAbierto(),
                                                                                            sesion().EmpresaActiva.trimmed())),
            dao::OpenMode::Shared);
    // 1.000,00 of rent, 190,00 withheld: the summary's line says so.
    const QString nif = data::BaseProveedores->Lookup(
        QStringLiteral("SELECT ProvCif FROM ProveedoresTabla WHERE ProvCodigo = '0000000072'")).toString().trimmed();
    ASSERT_GT(resumen->Execute(QStringLiteral("INSERT INTO MODE180 (M180EMPAC, M180NIF, M180CLAVE, M180RENDI, M180RETEN) VALUES "
                                              "(?, ?, 'A', 1000, 190)"),
                               {sesion().EmpresaActiva.trimmed(), nif}),
              0);
    EXPECT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    const std::vector<Rotura> casos = {
        {"una factura del arrendador que retiene más que su asiento", &data::BaseComprasFacturas,
         "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 2", "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 1",
         "modelo-115"},
        {"el resumen anual de otro importe", &resumen, "UPDATE MODE180 SET M180RETEN = 191", "UPDATE MODE180 SET M180RETEN = 190",
         "modelo-180"},
    };
    rompe(casos, hecho);
    resumen->Execute(QStringLiteral("DELETE FROM MODE180"));

    // The summary as its window reads it off the journal: one landlord, 190 withheld of 1.000.
    haz("resumen anual de retenciones", d3, {});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 1u);
    EXPECT_EQ(leido_[0].textos.join(u' '), "B87654321|1000|190 resumen|1|1000|190");
    const PasoDado dado({leido_, {}});
    rompe({{"una factura del arrendador que retiene otra cosa que su asiento", &data::BaseComprasFacturas,
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 2",
            "UPDATE ComprasFacturaSLineas SET ComprasFacturaS2Cantidad = 1", "modelo-180"}},
          hecho);
}

// Customer 47 keeps prices of its own at its letter, B: an invoice leaves
// in them the last price it sold each article at, and a line of any sales
// document is offered them before the article's tariff.
TEST_F(Reglas, LosPreciosPropiosSonLosDeLaUltimaVenta)
{
    const auto sinPrecio = [](const char *articulo, const char *cantidad) {
        return E{{"artículo", articulo}, {"cantidad", cantidad}, {"teclea el precio", "no"}, {"con descuento", "no"}};
    };
    // Article 2 at 9,99 then at 10,50 on one invoice, article 4 at what
    // the window offers: tariff B's 3,10.
    const Estado antes = Toma();
    E f1{{"cliente", "0000000047"}, {"líneas", "3"}};
    for (const E &l : {linea("0000000002", "1", "999"), linea("0000000002", "2", "1050"), sinPrecio("0000000004", "1")})
        f1.insert(f1.end(), l.begin(), l.end());
    f1.push_back({"con descuento general", "no"});
    haz("nueva factura", d1, f1);
    if (HasFatalFailure())
        return;
    // The price the window offered, then the save.
    ASSERT_EQ(leido_.size(), 2u);
    EXPECT_EQ(leido_[1].ventana, QStringLiteral("Documento grabado"));
    {
        const PasoDado dado({leido_, {}});
        ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
    }
    EXPECT_EQ(propio("0000000002", 2).toDouble(), 10.5);
    EXPECT_EQ(propio("0000000004", 2).toDouble(), 3.1);
    EXPECT_EQ(propio("0000000002", 1).toDouble(), 0);
    const std::vector<Rotura> deLaFactura = {
        {"el precio de la primera línea del artículo, no el de la última", &data::BaseClientes,
         "UPDATE TarifasCliente SET TariTar2 = 9.99 WHERE TariCodArticul = '0000000002'",
         "UPDATE TarifasCliente SET TariTar2 = 10.5 WHERE TariCodArticul = '0000000002'", "tarifa-propia"},
        {"el precio escrito en la columna de otra letra", &data::BaseClientes,
         "UPDATE TarifasCliente SET TariTar1 = 10.5 WHERE TariCodArticul = '0000000002'",
         "UPDATE TarifasCliente SET TariTar1 = 0 WHERE TariCodArticul = '0000000002'", "tarifa-propia"},
        {"un artículo de la factura sin precio propio", &data::BaseClientes,
         "UPDATE TarifasCliente SET TariCodArticul = '0000000009' WHERE TariCodArticul = '0000000002'",
         "UPDATE TarifasCliente SET TariCodArticul = '0000000002' WHERE TariCodArticul = '0000000009'", "tarifa-propia"},
        {"un precio propio de un cliente que no los guarda", &data::BaseClientes,
         "INSERT INTO TarifasCliente (TariCodCliente, TariCodArticul, TariTar1) VALUES ('0000000042', '0000000004', 3.35)",
         "DELETE FROM TarifasCliente WHERE TariCodCliente = '0000000042'", "tarifa-propia"},
    };
    rompe(deLaFactura, antes);

    // A delivery note of 47 offered its own 10,50 for article 2 and tariff
    // B's 18,50 for article 3, then invoiced by the run, which keeps them.
    const Estado conFactura = Toma();
    E a1{{"cliente", "0000000047"}, {"líneas", "2"}};
    for (const E &l : {sinPrecio("0000000002", "1"), sinPrecio("0000000003", "2")})
        a1.insert(a1.end(), l.begin(), l.end());
    a1.push_back({"con descuento general", "no"});
    haz("nuevo albarán", d2, a1);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 3u);
    EXPECT_EQ(leido_[2].ventana, QStringLiteral("Documento grabado"));
    {
        const PasoDado dado({leido_, {}});
        ASSERT_TRUE(Comprueba(conFactura, false).empty()) << lista(Comprueba(conFactura, false)).toStdString();
        rompe({{"otra tarifa del artículo", &data::BaseArticulos,
                "UPDATE ArticulosTabla SET TarifaPrecioVenta8 = 18.6 WHERE ArtCodigo = '0000000003'",
                "UPDATE ArticulosTabla SET TarifaPrecioVenta8 = 18.5 WHERE ArtCodigo = '0000000003'", "precio-ofrecido"}},
              conFactura);
        // The own price the step began with, a cent off.
        ASSERT_GT(data::BaseClientes->Execute(
                      QStringLiteral("UPDATE TarifasCliente SET TariTar2 = 10.49 WHERE TariCodArticul = '0000000002'")),
                  0);
        const Estado otroPrecio = Toma();
        data::BaseClientes->Execute(QStringLiteral("UPDATE TarifasCliente SET TariTar2 = 10.5 WHERE TariCodArticul = '0000000002'"));
        EXPECT_TRUE(incumple(Comprueba(otroPrecio, false), QStringLiteral("precio-ofrecido")))
            << lista(Comprueba(otroPrecio, false)).toStdString();
    }
    EXPECT_EQ(data::BaseAlbaranes->Lookup(QStringLiteral("SELECT ALBARAN2Precio FROM ALBARANESLineas WHERE "
                                                         "ALBARAN2CodArticulo = '0000000002'"))
                  .toDouble(),
              10.5);
    EXPECT_TRUE(propio("0000000003", 2).isNull()) << "un albarán no deja precios propios";

    const Estado conAlbaran = Toma();
    haz("factura albaranes", d3, {{"factura el albarán 1", "sí"}});
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(Comprueba(conAlbaran, false).empty()) << lista(Comprueba(conAlbaran, false)).toStdString();
    EXPECT_EQ(propio("0000000003", 2).toDouble(), 18.5);
}

// Prices typed in the customer's window are stored as typed and offered to
// the next line; a row taken out there is gone.
TEST_F(Reglas, LosPreciosTecleadosEnLaFichaDelClienteSonLosGuardados)
{
    const char *const ficha = "cambia los precios propios de un cliente";
    const Estado antes = Toma();
    haz(ficha, d1, {{"precios propios", "añade un artículo"}, {"artículo", "0000000002"}, {"precio", "2"}, {"importe", "7,25"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 1u);
    {
        const PasoDado dado({leido_, {}});
        ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
        EXPECT_EQ(propio("0000000002", 2).toDouble(), 7.25);
        EXPECT_EQ(propio("0000000002", 1).toDouble(), 0);
        rompe({{"el precio tecleado, un céntimo de más", &data::BaseClientes,
                "UPDATE TarifasCliente SET TariTar2 = 7.26 WHERE TariCodArticul = '0000000002'",
                "UPDATE TarifasCliente SET TariTar2 = 7.25 WHERE TariCodArticul = '0000000002'", "tarifa-propia"},
               {"otro precio de la fila tecleada", &data::BaseClientes,
                "UPDATE TarifasCliente SET TariTar4 = 1 WHERE TariCodArticul = '0000000002'",
                "UPDATE TarifasCliente SET TariTar4 = 0 WHERE TariCodArticul = '0000000002'", "tarifa-propia"}},
              antes);
    }

    // Typed anew in another letter's column, then a line of 47 typed
    // without a price: it is offered the price of its letter, B.
    const Estado conPrecio = Toma();
    haz(ficha, d2, {{"precios propios", "cambia un precio"}, {"artículo", "0000000002"}, {"precio", "1"}, {"importe", "12,40"}});
    if (HasFatalFailure())
        return;
    {
        const PasoDado dado({leido_, {}});
        EXPECT_TRUE(Comprueba(conPrecio, false).empty()) << lista(Comprueba(conPrecio, false)).toStdString();
    }
    EXPECT_EQ(propio("0000000002", 1).toDouble(), 12.4);
    EXPECT_EQ(propio("0000000002", 2).toDouble(), 7.25);
    const Estado conDos = Toma();
    haz("nueva factura", d3,
        {{"cliente", "0000000047"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"},
         {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}});
    if (HasFatalFailure())
        return;
    // The price the window offered, then the save.
    ASSERT_EQ(leido_.size(), 2u);
    EXPECT_EQ(leido_[1].ventana, QStringLiteral("Documento grabado"));
    EXPECT_EQ(leido_[0].textos.value(0).trimmed(), "7,25");
    {
        const PasoDado dado({leido_, {}});
        EXPECT_TRUE(Comprueba(conDos, false).empty()) << lista(Comprueba(conDos, false)).toStdString();
    }

    // Taken out in the window: gone, and seen if it came back.
    const Estado conFactura = Toma();
    haz(ficha, d3, {{"precios propios", "quita un artículo"}, {"artículo", "0000000002"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 1u);
    EXPECT_TRUE(leido_[0].textos.isEmpty());
    EXPECT_TRUE(propio("0000000002", 2).isNull());
    const PasoDado dado({leido_, {}});
    EXPECT_TRUE(Comprueba(conFactura, false).empty()) << lista(Comprueba(conFactura, false)).toStdString();
    rompe({{"la fila quitada en la ficha, de vuelta", &data::BaseClientes,
            "INSERT INTO TarifasCliente (TariCodCliente, TariCodArticul, TariTar2) VALUES ('0000000047', '0000000002', 7.25)",
            "DELETE FROM TarifasCliente WHERE TariCodArticul = '0000000002'", "tarifa-propia"}},
          conFactura);
}

// March settled on 16/03 (invoice 2 of 43: 16,75 and 12,40 earn 0,84 and
// 0,62 at 5 %, each to the cent): the settlement keeps those two rows,
// each marked as paid that day. Then remittance 1 of receipts 2 and 3 (invoice 2, whose
// customer's card gives the bank its account) and its bank file, the
// journal exported to a file, and the sales journal listed. A figure paid,
// a row, the day, a mark, or a row a file or listing is written from,
// broken, fails its rule.
TEST_F(Reglas, LoQueSeLiquidaYLoQueSaleDeLaOficinaVenLaFilaQueSeRompe)
{
    ventasDeMarzo();
    liquidaMarzo();
    if (HasFatalFailure())
        return;
    saleDeLaOficina();
}

void Reglas::liquidaMarzo()
{
    const Estado antes = Toma();
    haz("liquida las comisiones", d3, {{"mes", "3"}, {"código corto", "no"}});
    if (HasFatalFailure())
        return;
    ASSERT_EQ(leido_.size(), 1u);
    EXPECT_EQ(leido_[0].clave, QStringLiteral("01/03/2026|31/03/2026|16/03/2026"));
    EXPECT_EQ(leido_[0].textos, (QStringList{"0001", "9999"}));
    QStringList pagado;
    Filas(data::BaseComisiones,
          QStringLiteral("SELECT LIQLTIPO, LIQLDOCUMENTO, LIQLLINEA, LIQLVENTA, LIQLCOMISION FROM LIQUIDACIONESLINEAS "
                         "ORDER BY LIQLLINEA"),
          [&](dao::Recordset &r) {
              pagado << QStringLiteral("%1 %2/%3 %4 %5").arg(Texto(r.value(0)), Texto(r.value(1)), Texto(r.value(2)),
                                                             QString::number(Numero(r.value(3)), 'f', 2),
                                                             QString::number(Numero(r.value(4)), 'f', 4));
          });
    EXPECT_EQ(pagado, (QStringList{"FACT 2/1 16.75 0.8400", "FACT 2/2 12.40 0.6200"}));
    const PasoDado dado({leido_, {}});
    ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
    const Estado hecho = Toma(&antes);
    const auto liquidacion = [](const char *cambia) {
        return QStringLiteral("UPDATE LIQUIDACIONESLINEAS SET %1 WHERE LIQLDOCUMENTO = 2").arg(QLatin1String(cambia));
    };
    const QString fila = QStringLiteral(" WHERE COMIDOCUMENTO = 2 AND COMISIONESDOCUMENTO = 'FACT' AND COMILINEA = 1");
    rompe({{"una fila pagada de más", &data::BaseComisiones, liquidacion("LIQLCOMISION = LIQLCOMISION + 0.0001"),
            liquidacion("LIQLCOMISION = LIQLCOMISION - 0.0001"), "liquidacion"},
           {"una venta pagada de menos", &data::BaseComisiones, liquidacion("LIQLVENTA = LIQLVENTA - 1"),
            liquidacion("LIQLVENTA = LIQLVENTA + 1"), "liquidacion"},
           {"otra fila pagada", &data::BaseComisiones, liquidacion("LIQLLINEA = LIQLLINEA + 7"),
            liquidacion("LIQLLINEA = LIQLLINEA - 7"), "liquidacion"},
           {"la liquidación de otro día", &data::BaseComisiones,
            "UPDATE LIQUIDACIONES SET LIQFECHA = '17/03/2026'", "UPDATE LIQUIDACIONES SET LIQFECHA = '16/03/2026'",
            "liquidacion"},
           {"la liquidación de otro periodo", &data::BaseComisiones,
            "UPDATE LIQUIDACIONES SET LIQHASTA = '30/03/2026'", "UPDATE LIQUIDACIONES SET LIQHASTA = '31/03/2026'",
            "liquidacion"},
           {"su total de otra comisión", &data::BaseComisiones,
            "UPDATE LIQUIDACIONES SET LIQCOMISION = LIQCOMISION + 0.01",
            "UPDATE LIQUIDACIONES SET LIQCOMISION = LIQCOMISION - 0.01", "liquidacion"},
           {"una fila liquidada que no se pagó entera", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION + 0.5" + fila,
            "UPDATE COMISIONESTAB SET COMIIMPCOMISION = COMIIMPCOMISION - 0.5" + fila, "liquidacion-marca"},
           {"otro día de pago", &data::BaseComisiones, "UPDATE COMISIONESTAB SET COMIFECHAPAGO = '15/03/2026'" + fila,
            "UPDATE COMISIONESTAB SET COMIFECHAPAGO = '16/03/2026'" + fila, "liquidacion-marca"}},
          hecho);
    // A row left unmarked is wrong only after a step that settled: held
    // against the state before the settlement, not after it.
    rompe({{"una fila pagada sin marcar tras liquidar", &data::BaseComisiones,
            "UPDATE COMISIONESTAB SET COMILIQUIDADO = '0', COMIFECHAPAGO = NULL" + fila,
            "UPDATE COMISIONESTAB SET COMILIQUIDADO = '1', COMIFECHAPAGO = '16/03/2026'" + fila, "liquidacion-marca"}},
          antes);
}

void Reglas::saleDeLaOficina()
{
    haz("remesa", d2,
        {{"remesa el recibo 1/1/2026", "no"}, {"remesa el recibo 2/2/2026", "sí"}, {"remesa el recibo 3/2/2026", "sí"},
         {"remesa el recibo 4/3/2026", "no"}});
    const struct {
        const char *paso;
        E fijas;
        const char *ventana;
        std::vector<Rotura> roturas;
    } pasos[] = {
        {"fichero de una remesa",
         {{"remesa", "1"}},
         "Fichero de remesa",
         {{"el recibo pendiente de otro importe", &data::BaseRecibosCartera,
           "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE + 1 WHERE ACUCARTERAFACTURA = 2 AND "
           "ACUCARTERANUMRECIBO = '2'",
           "UPDATE ACUCARTERATABLA SET ACUCARTERAIMPPENDIENTE = ACUCARTERAIMPPENDIENTE - 1 WHERE ACUCARTERAFACTURA = 2 AND "
           "ACUCARTERANUMRECIBO = '2'",
           "fichero-remesa"},
          {"la empresa de otro CIF", &data::BaseEmpresas, "UPDATE EMP SET MECIF = 'B46000002'",
           "UPDATE EMP SET MECIF = 'B46000001'", "fichero-remesa"},
          {"el banco con otra cuenta", &data::BaseEntidadesBancarias,
           "UPDATE ENTIDAD SET ENTCUENTA = '0123456780' WHERE ENTCODIGO = '0002'",
           "UPDATE ENTIDAD SET ENTCUENTA = '0123456789' WHERE ENTCODIGO = '0002'", "fichero-remesa"},
          {"el deudor con otra oficina", &data::BaseClientes,
           "UPDATE CLIBANCOSDISP SET CLIBANCOSSUCURSAL = '0991' WHERE CLIBANCOSCODIGO = '0000000043'",
           "UPDATE CLIBANCOSDISP SET CLIBANCOSSUCURSAL = '0990' WHERE CLIBANCOSCODIGO = '0000000043'", "fichero-remesa"}}},
        {"exporta la contabilidad",
         {{"destino, la carpeta", "no"}},
         "Fichero contable externo",
         {{"un apunte de otro importe", &data::BaseApuntes,
           "UPDATE lineaapunte SET DebeAsiento = DebeAsiento + 166.386 WHERE NumeroAsiento = '0000002' AND DebeAsiento > 0",
           "UPDATE lineaapunte SET DebeAsiento = DebeAsiento - 166.386 WHERE NumeroAsiento = '0000002' AND DebeAsiento > 0",
           "exportacion-contable"},
          {"un apunte de otra cuenta", &data::BaseApuntes,
           "UPDATE lineaapunte SET CuentaAsiento = '7000000001' WHERE CuentaAsiento = '7000000000' AND NumeroAsiento = '0000002'",
           "UPDATE lineaapunte SET CuentaAsiento = '7000000000' WHERE CuentaAsiento = '7000000001' AND NumeroAsiento = '0000002'",
           "exportacion-contable"}}},
        // Invoice 1 of 44: 3 × 12,40 and 2 × 20,00 less 10 %.
        {"diario de ventas",
         {},
         "Diario de Ventas",
         {{"una línea de otras unidades", &data::BaseFacturas,
           "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 4 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
           "UPDATE FACTURASLineas SET FACTURAS2Cantidad = 3 WHERE FACTURAS2Numero = 1 AND FACTURAS2Linea = 1",
           "diario-ventas"}}},
    };
    std::vector<Lectura> exportado;
    Estado trasExportar;
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        const Estado antes = Toma();
        haz(p.paso, d3, p.fijas);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(leido_.size(), 1u);
        EXPECT_EQ(leido_[0].ventana, QString::fromUtf8(p.ventana));
        const PasoDado dado({leido_, {}});
        ASSERT_TRUE(Comprueba(antes, false).empty()) << lista(Comprueba(antes, false)).toStdString();
        rompe(p.roturas, antes);
        if (leido_[0].ventana == QLatin1String("Fichero contable externo")) {
            exportado = leido_;
            trasExportar = Toma(&antes);
        }
    }
    // The invoice numbers the Diario proposes, whichever series the main bar
    // shows: from the first to the last of every series (March's two and the
    // run's of the delivery note made invoices 00/1 to 00/3).
    {
        const Libro libro = LeeLibro();
        const struct {
            const char *desde, *hasta;
            bool bien;
        } propuestas[] = {{"1", "3", true}, {"1", "40", true}, {"1", "2", false}, {"2", "3", false}, {"", "", false}};
        for (const auto &k : propuestas) {
            SCOPED_TRACE(k.hasta);
            const std::vector<Fallo> f = ComparaFacturasPropuestas(libro, QStringLiteral("AB"), {k.desde, k.hasta});
            EXPECT_EQ(incumple(f, QStringLiteral("diario-ventas-facturas")), !k.bien) << lista(f).toStdString();
        }
    }
    // The lines an export sent, in the next one's file again: the outside
    // books would take each entry twice, its documents saved by no step since.
    ASSERT_EQ(exportado.size(), 1u);
    ASSERT_FALSE(exportado[0].textos.isEmpty());
    const PasoDado otraVez({exportado, {}});
    const std::vector<Fallo> f = Comprueba(trasExportar, false);
    EXPECT_TRUE(incumple(f, QStringLiteral("exportacion-contable"))) << lista(f).toStdString();
}

// The book-keeper's one rounding: to the cent, half away from zero, on the
// amount's decimal form of 15 digits, whatever the binary double holds.
TEST(Redondeo, AlCentimoSobreSuFormaDecimal)
{
    const struct {
        double euros;
        qint64 centimos;
    } casos[] = {
        {1.005, 101},      {-1.005, -101},  {2.675, 268},   {0.125, 13},          {0.015, 2},
        {7.035, 704},      {56.2968, 5630}, {0.004999, 0},  {0.005, 1},           {-0.005, -1},
        {0, 0},            {123456.785, 12345679},          {1e-7, 0},            {99999999.994, 9999999999},
        {20.831999999999997, 2083},         {0.1 + 0.2, 30}, {-49.99499999999, -4999},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Centimos(c.euros), c.centimos) << c.euros;
    EXPECT_EQ(Redondea(0.375 * 3, 2), 1.13);
    EXPECT_EQ(Redondea(-2.5, 0), -3);
}

// A shrunk run replays a step's document by the number it had: when steps
// before it went, that number may be gone, and the nearest one below it on
// offer stands in, so the step still does what it did. Elsewhere a number
// not on offer is what was typed.
TEST_F(Reglas, AlEncogerUnNumeroQueYaNoSeOfreceEsElMasCercanoPorDebajo)
{
    {
        Azar azar(0);
        const Elecciones fijas{{QStringLiteral("número"), QStringLiteral("65")}};
        Contexto c(azar, usuario_, *escritorio_, d0, fijas);
        EXPECT_EQ(c.Uno(QStringLiteral("número"), std::vector<double>{12, 60}), 65);
    }
    const NumerosCorridos corridos;
    const struct {
        const char *fijado;
        std::vector<double> hay;
        double abre;
    } casos[] = {
        {"65", {12, 40, 65, 70}, 65}, {"65", {70, 12, 60, 40}, 60}, {"65", {80, 70}, 70},
        {"3", {}, 3},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.fijado);
        Azar azar(0);
        const Elecciones fijas{{QStringLiteral("número"), QString::fromLatin1(k.fijado)}};
        Contexto c(azar, usuario_, *escritorio_, d0, fijas);
        const double x = c.Uno(QStringLiteral("número"), k.hay);
        EXPECT_EQ(x, k.abre);
        EXPECT_EQ(c.hechas.back().second, QString::number(qint64(x)));
    }
}

// Archivo → Artículos: article 8 saved with «Números de Serie» and «Por
// Lotes», read again, then Nuevo with Alt+N and article 9 typed and saved
// with no mark; then article 10 with «Números de Serie» and «Es un
// servicio», Nuevo from the side bar and article 11 with none. Each is
// stored with the marks the check ticked for it: a mark of a new one stored
// ticked, or one ticked stored without it, is named.
TEST_F(Reglas, UnArticuloNuevoGuardaLasMarcasQueSeLeDieron)
{
    haz("artículo nuevo tras uno con números de serie", d1,
        {{"otra marca", "Por Lotes"}, {"graba con Alt+G", "no"}, {"lo lee antes de Nuevo", "sí"}, {"Nuevo con", "Alt+N"}});
    haz("artículo nuevo tras uno con números de serie", d1,
        {{"otra marca", "Es un servicio"}, {"graba con Alt+G", "sí"}, {"lo lee antes de Nuevo", "no"}, {"Nuevo con", "la barra"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(cifras(data::BaseArticulos,
                     QStringLiteral("SELECT ArtCodigo, NumerosSerie, ControlStockNumSerie, EsLotes, ControlFechaCaducidad, "
                                    "TipoMateriaPrima, TipoEsServicio FROM ArticulosTabla WHERE ArtCodigo > '0000000007' "
                                    "ORDER BY ArtCodigo")),
              (std::vector<std::string>{"0000000008|1|0|1|0|0|0", "0000000009|0|0|0|0|0|0", "0000000010|1|0|0|0|0|1",
                                        "0000000011|0|0|0|0|0|0"}));
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"el artículo de después con «Números de Serie»", &data::BaseArticulos,
            "UPDATE ArticulosTabla SET NumerosSerie = '1' WHERE ArtCodigo = '0000000009'",
            "UPDATE ArticulosTabla SET NumerosSerie = '0' WHERE ArtCodigo = '0000000009'", "articulo-marcas"},
           {"el artículo de después de la barra como servicio", &data::BaseArticulos,
            "UPDATE ArticulosTabla SET TipoEsServicio = '1' WHERE ArtCodigo = '0000000011'",
            "UPDATE ArticulosTabla SET TipoEsServicio = '0' WHERE ArtCodigo = '0000000011'", "articulo-marcas"},
           {"el primero sin sus lotes", &data::BaseArticulos,
            "UPDATE ArticulosTabla SET EsLotes = '0' WHERE ArtCodigo = '0000000008'",
            "UPDATE ArticulosTabla SET EsLotes = '1' WHERE ArtCodigo = '0000000008'", "articulo-marcas"}},
          hecho);
}

// The expenses' own article, 9999999999, as their window stores it: the side
// bar's Nuevo then proposes 0000000000, which is free, and the article is
// saved there; for the next ones it proposes the first code still free (the
// engine once proposed 0000000000 again, an article's code).
TEST_F(Reglas, NuevoProponeUnCodigoLibre)
{
    const Corrido antes = corre("artículo nuevo tras uno con números de serie", d1,
                                {{"otra marca", "ninguna"}, {"graba con Alt+G", "no"}, {"lo lee antes de Nuevo", "no"},
                                 {"Nuevo con", "la barra"}});
    EXPECT_FALSE(incumple(antes.fallos, QStringLiteral("articulo-codigo-libre"))) << lista(antes.fallos).toStdString();
    ASSERT_GT(data::BaseArticulos->Execute(QStringLiteral("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion) VALUES "
                                                          "('9999999999', 'Gastos Varios')")),
              0);
    const Corrido x = corre("artículo nuevo tras uno con números de serie", d1,
                            {{"otra marca", "ninguna"}, {"graba con Alt+G", "no"}, {"lo lee antes de Nuevo", "no"},
                             {"Nuevo con", "la barra"}});
    EXPECT_FALSE(incumple(x.fallos, QStringLiteral("articulo-codigo-libre")))
        << lista(x.fallos).toStdString() << '\n' << x.relato.join(u'\n').toStdString();
    EXPECT_EQ(cifras(data::BaseArticulos, QStringLiteral("SELECT ArtCodigo FROM ArticulosTabla WHERE ArtCodigo < '0000000001' "
                                                         "OR ArtCodigo BETWEEN '0000000008' AND '0000000099' ORDER BY ArtCodigo")),
              (std::vector<std::string>{"0000000000", "0000000008", "0000000009", "0000000010"}));
}

// On 05/03/2026 a delivery note of customer 44 dated 20/02/2026 (typed
// before its lines) and an invoice of 42 dated 27/02/2026 (typed after
// them), each with a hammer of serial number G1234 or G5678: the hammer's
// 1095 days run from the document's date, to 19/02/2029 and 26/02/2029, not
// from the day they were saved (04/03/2029). A row that ends otherwise is
// named.
TEST_F(Reglas, LaGarantiaCuentaDesdeLaFechaDelDocumento)
{
    const auto conGarantia = [](E e, const char *dias, const char *cuando, const char *numero) {
        e.insert(e.end(), {{"con garantía, días antes", "sí"}, {"días antes", dias}, {"fecha tecleada", cuando},
                           {"unidades con garantía", "1"}, {"número de serie con garantía", numero}});
        return e;
    };
    haz("nuevo albarán", d2,
        conGarantia(documento("0000000044", {linea("0000000004", "2", "335")}), "13", "antes de las líneas", "1234"));
    haz("nueva factura", d2,
        conGarantia(documento("0000000042", {linea("0000000003", "1", "2000")}), "6", "tras las líneas", "5678"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(cifras(data::BaseCaducidades, QStringLiteral("SELECT extendocumento, canalex, docuex, lineaex, articuloex, "
                                                           "serieex, cadudidadex FROM extendido ORDER BY extendocumento")),
              (std::vector<std::string>{"ALBA|00|1|2|0000000002|G1234|19/02/2029", "FACT|00|1|2|0000000002|G5678|26/02/2029"}));
    EXPECT_EQ(cifras(data::BaseFacturas, QStringLiteral("SELECT FACTURAFecha FROM FacturaTabla")),
              std::vector<std::string>{"27/02/2026"});
    const Estado hecho = Toma();
    ASSERT_TRUE(Comprueba(hecho, false).empty()) << lista(Comprueba(hecho, false)).toStdString();
    rompe({{"la garantía contada desde el día en que se grabó", &data::BaseCaducidades,
            "UPDATE extendido SET cadudidadex = '04/03/2029' WHERE serieex = 'G1234'",
            "UPDATE extendido SET cadudidadex = '19/02/2029' WHERE serieex = 'G1234'", "garantia"},
           {"la garantía de la factura sin fecha", &data::BaseCaducidades,
            "UPDATE extendido SET cadudidadex = '' WHERE serieex = 'G5678'",
            "UPDATE extendido SET cadudidadex = '26/02/2029' WHERE serieex = 'G5678'", "garantia"}},
          hecho);
}

// A day at the till: 2 manuals paid in cash. Before its closing the cash
// account is taken out of the chart in its window (typed 57*), which nothing
// has posted to yet: the closing refuses, invoicing nothing, naming the
// account and where it is given; the account given back as Caja, the
// closing invoices the ticket. The chart holds the account as given back.
// Then a manual sold, and before its closing the cash account, which now has
// entries; then a hammer, and before its closing the 21 % VAT account, which
// has none yet but the company's tax boxes name: the window keeps each,
// saying why, and each closing goes on as any.
TEST_F(Reglas, ElCierreSinUnaCuentaNoFacturaHastaQueSeDa)
{
    haz("caja: venta", d3,
        {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
    if (HasFatalFailure())
        return;
    estado_ = Toma();
    const Corrido x = corre("caja: cierre", d3,
                            {{"cuadra", "sí"}, {"sin una cuenta del plan", "sí"}, {"cuenta quitada", "5700000000"}});
    EXPECT_EQ(x.r, Resultado::Hecho) << x.relato.join(u'\n').toStdString();
    EXPECT_TRUE(x.fallos.empty()) << lista(x.fallos).toStdString() << '\n' << x.relato.join(u'\n').toStdString();
    EXPECT_EQ(x.caminos, QStringList{QStringLiteral("cierre de caja sin una cuenta del plan")});
    EXPECT_EQ(cifras(data::BasePlanContable, QStringLiteral("SELECT numcuenta, titulodelacuenta FROM cta WHERE numcuenta = "
                                                            "'5700000000'")),
              std::vector<std::string>{"5700000000|Caja"});
    EXPECT_EQ(cifras(data::BaseFacturas, QStringLiteral("SELECT FACTURANumero, FACTURATotal FROM FacturaTabla")),
              std::vector<std::string>{"1|44"});
    {
        const std::vector<Fallo> f = Comprueba(estado_, false);
        EXPECT_TRUE(f.empty()) << lista(f).toStdString();
    }
    const Estado hecho = Toma();
    rompe({{"la cuenta dada de alta con otro título", &data::BasePlanContable,
            "UPDATE cta SET titulodelacuenta = 'Caja central' WHERE numcuenta = '5700000000'",
            "UPDATE cta SET titulodelacuenta = 'Caja' WHERE numcuenta = '5700000000'", "plan-contable"}},
          hecho);

    for (const auto &[cuenta, articulo] : {std::pair{"5700000000", "0000000003"}, std::pair{"4770000021", "0000000002"}}) {
        SCOPED_TRACE(cuenta);
        haz("caja: venta", d3, {{"líneas", "1"}, {"artículo", articulo}, {"cantidad", "1"}, {"paga justo", "sí"}});
        if (HasFatalFailure())
            return;
        const Corrido y = corre("caja: cierre", d3, {{"cuadra", "sí"}, {"sin una cuenta del plan", "sí"}, {"cuenta quitada", cuenta}});
        EXPECT_EQ(y.r, Resultado::Hecho) << y.relato.join(u'\n').toStdString();
        EXPECT_TRUE(y.fallos.empty()) << lista(y.fallos).toStdString() << '\n' << y.relato.join(u'\n').toStdString();
        EXPECT_TRUE(y.caminos.isEmpty()) << y.caminos.join(u',').toStdString();
        EXPECT_EQ(cifras(data::BasePlanContable,
                         QStringLiteral("SELECT COUNT(*) FROM cta WHERE numcuenta = '%1'").arg(QLatin1String(cuenta))),
                  std::vector<std::string>{"1"});
    }
}

// What the closing's rules see when the books are not as the check knows
// them: the cash method no longer paid on the spot, the closing needs no
// cash account and invoices without it (caja-cierre-sin-cuenta); the 10 %
// VAT account no longer named by the company's tax boxes, the window takes
// it out, which the check's own record of the company says it must keep
// (cuenta-en-uso).
TEST_F(Reglas, ElCierreSinUnaCuentaVeLaFilaQueSeRompe)
{
    const struct {
        const char *caso;
        const dao::DatabaseRef *base;
        const char *cambia, *deshace;
        const char *cuenta, *regla;
    } casos[] = {
        {"la forma de pago de contado que ya no paga al momento", &data::BaseFormasPago,
         "UPDATE FORMASPAGO SET FORMOPCPREPAGO = 0 WHERE FORMCODIGO = '0001'",
         "UPDATE FORMASPAGO SET FORMOPCPREPAGO = 1 WHERE FORMCODIGO = '0001'", "5700000000", "caja-cierre-sin-cuenta"},
        {"la cuenta del IVA que las casillas de la empresa ya no nombran", &data::BaseEmpresas,
         "UPDATE CUENTASP SET CASILLAIVA21 = 0", "UPDATE CUENTASP SET CASILLAIVA21 = 4770000010", "4770000010",
         "cuenta-en-uso"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // Each on a fresh company, whose journal has nothing on the account yet.
        escritorio_.reset();
        empresa_.Abre(d0);
        escritorio_ = std::make_unique<Escritorio>();
        haz("caja: venta", d3,
            {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"}, {"paga justo", "sí"}});
        if (HasFatalFailure())
            return;
        ASSERT_GT((*k.base)->Execute(QString::fromLatin1(k.cambia)), 0);
        const Corrido x = corre("caja: cierre", d3, {{"cuadra", "sí"}, {"sin una cuenta del plan", "sí"}, {"cuenta quitada", k.cuenta}});
        EXPECT_TRUE(incumple(x.fallos, QString::fromLatin1(k.regla)))
            << lista(x.fallos).toStdString() << '\n' << x.relato.join(u'\n').toStdString();
        (*k.base)->Execute(QString::fromLatin1(k.deshace));
    }
}
