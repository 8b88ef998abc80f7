// The shop's till, the workshop and the office's other desks as the runs
// work them, written out: each operation does what it says and the books
// hold; and the till's and the tax return's rules see what does not add up.

#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Libros.h"
#include "secuencia/Secuencia.h"

#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Database.h"
#include "session/inicio/EstadoSesion.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace torvex;
using namespace torvex::secuencia;

namespace {

QStringList reglas(const std::vector<Fallo> &f)
{
    QStringList r;
    for (const Fallo &x : f)
        r << QStringLiteral("[%1] %2").arg(x.comprobacion, x.detalle);
    return r;
}

bool incumple(const std::vector<Fallo> &f, const QString &regla)
{
    return std::any_of(f.begin(), f.end(), [&](const Fallo &x) { return x.comprobacion == regla; });
}

using E = Elecciones;

} // namespace

// Every operation of the till, the workshop and the runs once, in the order
// a shop's week brings them: each is done (the supplier return as the
// purchase invoice its menu's message tells of) and the books hold after
// every step.
TEST(OtrosPuestos, CadaOperacionSeHaceYLosLibrosCuadran)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate lunes(2026, 3, 2), martes(2026, 3, 3), miercoles(2026, 3, 4), jueves(2026, 3, 5);
    const std::vector<Paso> pasos = {
        PasoFijo("caja: venta", lunes,
                 E{{"saldo de apertura", "50"}, {"líneas", "2"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                   {"artículo", "0000000004"}, {"cantidad", "2"}, {"paga justo", "no"}}),
        PasoFijo("caja: ticket pendiente", lunes, E{{"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "4"}}),
        PasoFijo("caja: cobra un pendiente", lunes, E{{"ticket", "2"}, {"paga justo", "sí"}}),
        PasoFijo("caja: ticket pendiente", lunes, E{{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}}),
        PasoFijo("caja: borra un pendiente", lunes, E{{"ticket", "3"}}),
        PasoFijo("caja: devolución", martes, E{{"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "1"}}),
        PasoFijo("caja: venta a peso", martes, E{{"artículo", "0000000001"}, {"peso", "1,25"}, {"paga justo", "sí"}}),
        PasoFijo("caja: factura de un ticket", martes,
                 E{{"de un ticket cobrado", "no"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}}),
        PasoFijo("caja: factura de un ticket", martes, E{{"de un ticket cobrado", "sí"}, {"ticket", "1"}}),
        PasoFijo("caja: arqueo", miercoles, E{{"cuadra", "no"}, {"descuadre en céntimos", "-50"}}),
        PasoFijo("caja: venta", miercoles,
                 E{{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"paga justo", "sí"}}),
        PasoFijo("caja: cierre", miercoles, E{{"cuadra", "sí"}}),
        PasoFijo("orden de producción terminada", miercoles, E{{"unidades", "2"}}),
        PasoFijo("orden de producción terminada", miercoles, E{{"unidades", "1"}}),
        PasoFijo("borra una orden de producción", miercoles, E{{"orden", "2600000002"}}),
        PasoFijo("orden de producción empezada", miercoles, E{{"unidades", "2"}}),
        PasoFijo("termina una orden de producción", jueves, E{{"orden", "2600000003"}}),
        PasoFijo("nuevo presupuesto", jueves,
                 E{{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}}),
        PasoFijo("ciclo: presupuestos a pedidos", jueves, E{{"marca el documento 1", "sí"}}),
        PasoFijo("ciclo: pedidos a albaranes", jueves, E{{"marca el documento 1", "sí"}}),
        PasoFijo("nuevo pedido", jueves,
                 E{{"cliente", "0000000043"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "5"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}}),
        PasoFijo("ciclo: factura pedidos", jueves, E{{"marca el documento 2", "sí"}, {"con su línea 2/1", "no"},
                                                    {"con su línea 2/2", "sí"}}),
        PasoFijo("remesa", jueves, {}),
        PasoFijo("fichero de una remesa", jueves, E{{"remesa", "1"}}),
        PasoFijo("remesa abonada", jueves, E{{"remesa", "1"}}),
        PasoFijo("devolución a proveedores", jueves,
                 E{{"proveedor", "0000000070"}, {"artículo", "0000000002"}, {"unidades devueltas", "2"},
                   {"precio en céntimos", "700"}}),
        PasoFijo("cambia la opción de coste", jueves, E{{"opción de coste", "precio medio"}}),
        PasoFijo("cambia la opción de coste", jueves, E{{"opción de coste", "última compra sin actualizar"}}),
        PasoFijo("en el otro puesto", jueves,
                 E{{"operación", "nueva factura"}, {"cliente", "0000000045"}, {"líneas", "1"}, {"artículo", "0000000002"},
                   {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                   {"con descuento general", "no"}}),
        PasoFijo("en el otro puesto", jueves,
                 E{{"operación", "cobra un recibo"}, {"cartera", "Clientes"}, {"lo quita de la cartera", "sí"}}),
        PasoFijo("estado de cuentas", jueves, E{{"cliente", "0000000045"}}),
        PasoFijo("comisiones de un representante", jueves, {}),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size())) << i.relato.join(u'\n').toStdString();
}

TEST(OtrosPuestos, LaCajaYElModelo300VenLoQueNoCuadra)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    EmpresaSecuencia empresa;
    const QDate dia(2026, 3, 2);
    empresa.Abre(dia);
    Usuario usuario;
    {
        Escritorio escritorio;
        // A cash sale of 22,00 on a till opened with 50, the count and the
        // closing that invoices it, and an invoice typed in the office.
        const struct {
            const char *operacion;
            Elecciones fijas;
        } pasos[] = {
            {"caja: venta",
             {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
              {"paga justo", "sí"}}},
            {"caja: cierre", {{"cuadra", "sí"}}},
            {"nueva factura",
             {{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
              {"teclea el precio", "sí"}, {"precio en céntimos", "1000"}, {"con descuento", "no"}}},
        };
        for (const auto &p : pasos) {
            FijaAhora(QDateTime(dia, QTime(10, 0)));
            Azar azar(0);
            usuario.Olvida();
            Contexto c(azar, usuario, escritorio, dia, p.fijas);
            ASSERT_EQ(Operaciones()[size_t(Posicion(QString::fromUtf8(p.operacion)))].ejecuta(c), Resultado::Hecho)
                << p.operacion << ": " << c.relato.join(u'\n').toStdString() << '\n'
                << usuario.Vistos().join(u'\n').toStdString();
            escritorio.Recoge();
        }
        const Estado hecho = Toma();
        ASSERT_TRUE(Comprueba(hecho, false).empty()) << reglas(Comprueba(hecho, false)).join(u'\n').toStdString();

        // Each change to what is stored breaks its rule, and is undone.
        const struct {
            const char *caso;
            const dao::DatabaseRef *base;
            const char *cambia, *deshace;
            const char *regla;
        } casos[] = {
            {"un arqueo cuyo teórico no es lo que cobró", &data::BaseOperaciones,
             "UPDATE ARQUEOCAJA SET SALDOACTUALTEORICO = SALDOACTUALTEORICO + 1",
             "UPDATE ARQUEOCAJA SET SALDOACTUALTEORICO = SALDOACTUALTEORICO - 1", "caja-arqueo"},
            {"un arqueo que no parte de la apertura", &data::BaseOperaciones,
             "UPDATE APERTURACIERRECAJA SET APERTURASALDO = APERTURASALDO + 1",
             "UPDATE APERTURACIERRECAJA SET APERTURASALDO = APERTURASALDO - 1", "caja-arqueo"},
            {"un cierre con otro saldo que su arqueo", &data::BaseOperaciones,
             "UPDATE APERTURACIERRECAJA SET CIERRESALDO = CIERRESALDO + 1",
             "UPDATE APERTURACIERRECAJA SET CIERRESALDO = CIERRESALDO - 1", "caja-cierre"},
            {"un ticket cobrado que ningún arqueo contó", &data::BaseAlbaranes,
             "UPDATE AlbaranesTabla SET ALBARANNumeroArqueo = 0 WHERE ALBARANCodigoCaja = '0001'",
             "UPDATE AlbaranesTabla SET ALBARANNumeroArqueo = 1 WHERE ALBARANCodigoCaja = '0001'", "caja-cierre"},
            {"un ticket cuyo total no es su base más su IVA", &data::BaseAlbaranes,
             "UPDATE AlbaranesTabla SET ALBARANTotal = ALBARANTotal + 0.01 WHERE ALBARANCodigoCaja = '0001'",
             "UPDATE AlbaranesTabla SET ALBARANTotal = ALBARANTotal - 0.01 WHERE ALBARANCodigoCaja = '0001'",
             "caja-ticket"},
            {"una factura en una serie que el modelo no declara", &data::BaseFacturas,
             "UPDATE FacturaTabla SET FACTURACanal = '01' WHERE FACTURANumcli = '0000000044'",
             "UPDATE FacturaTabla SET FACTURACanal = '00' WHERE FACTURANumcli = '0000000044'", "iva-declarado"},
            {"una factura de otro ejercicio", &data::BaseFacturas,
             "UPDATE FacturaTabla SET FACTURAFecha = '02/03/2025' WHERE FACTURANumcli = '0000000044'",
             "UPDATE FacturaTabla SET FACTURAFecha = '02/03/2026' WHERE FACTURANumcli = '0000000044'", "iva-declarado"},
            {"una factura sin fecha", &data::BaseFacturas,
             "UPDATE FacturaTabla SET FACTURAFecha = '' WHERE FACTURANumcli = '0000000044'",
             "UPDATE FacturaTabla SET FACTURAFecha = '02/03/2026' WHERE FACTURANumcli = '0000000044'", "iva-declarado"},
            // Last: the stock check's regularisation then writes what the lines say.
            {"una línea de un ticket cerrado sin factura", &data::BaseAlbaranes,
             "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 0 WHERE ALBARAN2Numero = 1 AND ALBARAN2Canal = '00'",
             "UPDATE ALBARANESLineas SET ALBARAN2DocuVa = 1 WHERE ALBARAN2Numero = 1 AND ALBARAN2Canal = '00'", "caja-cierre"},
        };
        for (const auto &k : casos) {
            SCOPED_TRACE(k.caso);
            EXPECT_GT((*k.base)->Execute(QString::fromLatin1(k.cambia)), 0);
            const std::vector<Fallo> f = Comprueba(hecho, false);
            EXPECT_TRUE(incumple(f, QString::fromLatin1(k.regla))) << reglas(f).join(u'\n').toStdString();
            (*k.base)->Execute(QString::fromLatin1(k.deshace));
            if (&k != &casos[std::size(casos) - 1]) {
                EXPECT_TRUE(Comprueba(hecho, false).empty()) << reglas(Comprueba(hecho, false)).join(u'\n').toStdString();
            }
        }
    }
    empresa.Cierra();
}

// New Year with work left over: a production order begun in December, a
// ticket left pending on New Year's Eve, the new year opened; then the order
// finished from its year, a delivery note and a purchase note of the old
// year entered late, the pending ticket paid in its session, the old
// session's till refusing to sell in the new year until it is closed, and
// closed. The books hold after every step.
TEST(OtrosPuestos, ElAnoNuevoConTrabajoDelAnterior)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> pasos = {
        PasoFijo("orden de producción empezada", {2026, 12, 28}, E{{"unidades", "2"}}),
        PasoFijo("caja: ticket pendiente", {2026, 12, 30},
                 E{{"saldo de apertura", "40"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "3"}}),
        PasoFijo("caja: venta", {2026, 12, 31},
                 E{{"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"paga justo", "sí"}}),
        PasoFijo("cambia de ejercicio", {2027, 1, 1}, E{{"año", "2027"}}),
        PasoFijo("termina una orden de producción", {2027, 1, 4}, E{{"orden", "2600000001"}}),
        PasoFijo("albarán atrasado", {2027, 1, 5},
                 E{{"día de diciembre", "30"}, {"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"},
                   {"cantidad", "2"}, {"teclea el precio", "no"}, {"con descuento", "no"},
                   {"con descuento general", "no"}}),
        PasoFijo("albarán de compra atrasado", {2027, 1, 5},
                 E{{"día de diciembre", "29"}, {"proveedor", "0000000070"}, {"líneas", "1"}, {"artículo", "0000000004"},
                   {"cantidad", "6"}, {"precio en céntimos", "190"}, {"con descuento", "no"}}),
        // The session is 2026's: its pending ticket is still paid in it, on the
        // day it was sold, but the till sells nothing in 2027 until it is closed.
        PasoFijo("caja: cobra un pendiente", {2027, 1, 7}, E{{"ticket", "1"}, {"paga justo", "sí"}}),
        PasoFijo("caja: venta", {2027, 1, 7},
                 E{{"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "1"}, {"paga justo", "sí"}}),
        PasoFijo("caja: cierre", {2027, 1, 8}, E{{"cuadra", "sí"}}),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, 9) << i.relato.join(u'\n').toStdString();
    EXPECT_EQ(i.rechazados, 1) << i.relato.join(u'\n').toStdString();
}
