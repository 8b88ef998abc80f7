// The shop's till, the workshop and the office's other desks as the runs
// work them, written out: each operation does what it says and the books
// hold; and the till's and the tax return's rules see what does not add up.

#include "secuencia/EmpresaSecuencia.h"
#include "secuencia/Documentos.h"
#include "secuencia/Escritorio.h"
#include "secuencia/Libros.h"
#include "secuencia/Secuencia.h"

#include "data/companias/Movimientos.h"
#include "data/companias/Operaciones.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ModuloFichero.h"
#include "platform/core/Reloj.h"
#include "platform/dao/Database.h"
#include "session/inicio/EstadoSesion.h"
#include "support/FilasGuardadas.h"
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

// What a query reads in a file of the company as the last run left it.
QStringList guardado(const char *fichero, const char *sql)
{
    dao::DatabaseRef base = data::EspacioTrabajo().OpenDatabase(
        test::programDir() + QStringLiteral("/Empresa") + EmpresaSecuencia::Codigo() + u'/' + QString::fromUtf8(fichero),
        dao::OpenMode::ReadOnly);
    const QStringList v = test::FilasGuardadas(base, QString::fromUtf8(sql));
    base->Close();
    return v;
}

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

// A workstation keeps the company's options as it opened them: the cost
// option changed on this one to the average, the other still costs its
// delivery note's lines at the last purchase (22,98, not the average 14,90).
TEST(OtrosPuestos, ElOtroPuestoCuestaConLaOpcionConQueAbrio)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate octubre(2026, 10, 31), noviembre(2026, 11, 16), compra(2026, 11, 20), diciembre(2026, 12, 1);
    const E linea{{"artículo", "0000000001"}, {"cantidad", "8"}, {"teclea el precio", "no"}, {"con descuento", "no"}};
    E albaran{{"operación", "nuevo albarán"}, {"cliente", "0000000043"}, {"líneas", "1"}};
    albaran.insert(albaran.end(), linea.begin(), linea.end());
    albaran.push_back({"con descuento general", "no"});
    const std::vector<Paso> pasos = {
        PasoFijo("en el otro puesto", octubre, albaran),
        PasoFijo("cambia la opción de coste", noviembre, E{{"opción de coste", "precio medio"}}),
        PasoFijo("nueva factura de compra", compra,
                 E{{"proveedor", "0000000071"}, {"líneas", "2"}, {"artículo", "0000000001"}, {"cantidad", "3"},
                   {"precio en céntimos", "265"}, {"con descuento", "no"}, {"artículo", "0000000001"},
                   {"cantidad", "6"}, {"precio en céntimos", "2298"}, {"con descuento", "no"}}),
        PasoFijo("en el otro puesto", diciembre, albaran),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size())) << i.relato.join(u'\n').toStdString();
    EXPECT_EQ(guardado("Comisiones2026.MDB", "SELECT COMIPRECIOCOSTE FROM COMISIONESTAB WHERE COMIDOCUMENTO = 2"),
              QStringList{"22.98"});
}

// Two delivery notes typed here, one of 3 hammers and 5 tubes of glue to
// the paint shop, one of 2 screwdrivers to customer 44, and an order of 4
// hammers turned into note 3 by the sales cycle's run; the other
// workstation processes note 1 into invoice 1 and invoices note 2 alone by
// the run (invoice 2). This workstation's record knows each row's source
// from what was done, and the books hold.
TEST(OtrosPuestos, ElRegistroSabeDeDondeVieneLoQueHizoElOtroPuesto)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate dia(2026, 3, 2);
    const auto linea = [](const char *articulo, const char *cantidad) {
        return E{{"artículo", articulo}, {"cantidad", cantidad}, {"teclea el precio", "no"}, {"con descuento", "no"}};
    };
    const auto documento = [](const char *cliente, std::initializer_list<E> lineas) {
        E e{{"cliente", cliente}, {"líneas", QString::number(lineas.size())}};
        for (const E &l : lineas)
            e.insert(e.end(), l.begin(), l.end());
        e.push_back({"con descuento general", "no"});
        return e;
    };
    const std::vector<Paso> pasos = {
        PasoFijo("nuevo albarán", dia, documento("0000000043", {linea("0000000002", "3"), linea("0000000004", "5")})),
        PasoFijo("nuevo albarán", dia, documento("0000000044", {linea("0000000003", "2")})),
        PasoFijo("nuevo pedido", dia, documento("0000000043", {linea("0000000002", "4")})),
        PasoFijo("ciclo: pedidos a albaranes", dia, E{{"marca el documento 1", "sí"}}),
        PasoFijo("en el otro puesto", dia, E{{"operación", "procesa albarán a factura"}, {"número", "1"}}),
        PasoFijo("en el otro puesto", dia,
                 E{{"operación", "factura albaranes"}, {"factura el albarán 2", "sí"}, {"factura el albarán 3", "no"}}),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size())) << i.relato.join(u'\n').toStdString();
    const auto filas = [](const char *tipo, double numero) {
        QStringList v;
        const auto r = RegistroDeOrigenes().find({QStringLiteral("2026"), QString::fromLatin1(tipo), QStringLiteral("00"), numero});
        if (r == RegistroDeOrigenes().end())
            return QStringList{QStringLiteral("no está")};
        for (const std::optional<Procedencia> &p : r->second)
            v << (p ? QStringLiteral("%1 %2/%3 fila %4: %5 × %6")
                          .arg(p->tipo, p->serie, QString::number(p->numero), QString::number(p->fila), p->articulo,
                               QString::number(p->unidades))
                    : QStringLiteral("suya"));
        return v;
    };
    EXPECT_EQ(filas("ALBA", 3), QStringList{"PEDI 00/1 fila 1: 0000000002 × 4"});
    EXPECT_EQ(filas("FACT", 1), (QStringList{"ALBA 00/1 fila 1: 0000000002 × 3", "ALBA 00/1 fila 2: 0000000004 × 5"}));
    EXPECT_EQ(filas("FACT", 2), QStringList{"ALBA 00/2 fila 1: 0000000003 × 2"});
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
        // A cash sale of 22,00 on a till opened with 50, 5,00 put in the
        // drawer, the count and the closing that invoices it, and an invoice
        // typed in the office.
        const struct {
            const char *operacion;
            Elecciones fijas;
        } pasos[] = {
            {"caja: venta",
             {{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
              {"paga justo", "sí"}}},
            {"caja: movimiento de caja", {{"sale de la caja", "no"}, {"importe en céntimos", "500"}}},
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
            {"un movimiento contado con otro importe", &data::BaseMovimientos,
             "UPDATE MOVIMIENTOS SET IMPORTE = IMPORTE + 1", "UPDATE MOVIMIENTOS SET IMPORTE = IMPORTE - 1",
             "caja-arqueo"},
            // The session opened after its movement: the count counted one not its own.
            {"una sesión abierta en un número de movimiento posterior al suyo", &data::BaseOperaciones,
             "UPDATE APERTURACIERRECAJA SET APCAMPOLIBREDOUBLE1 = APCAMPOLIBREDOUBLE1 + 1",
             "UPDATE APERTURACIERRECAJA SET APCAMPOLIBREDOUBLE1 = APCAMPOLIBREDOUBLE1 - 1", "caja-arqueo"},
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
            {"una factura cuya cuota guardada no es la de sus tickets", &data::BaseFacturas,
             "UPDATE FacturaTabla SET FACTURACuotas1 = FACTURACuotas1 * 2 WHERE FACTURANumcli = '0000000044'",
             "UPDATE FacturaTabla SET FACTURACuotas1 = FACTURACuotas1 / 2 WHERE FACTURANumcli = '0000000044'",
             "iva-declarado"},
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

// Invoice 2 of 2026 and invoice 2 of 2027 each with a receipt 3: the other
// workstation, still in 2026, saves its invoice 2 again, and its receipt 3
// stays where the user sent it (Caja), whatever 2027's receipt 3 is in.
TEST(OtrosPuestos, UnaFacturaDelAnoAnteriorConElNumeroDeUnaDelSiguiente)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const std::vector<Paso> pasos = {
        PasoFijo("nueva factura", {2026, 11, 17},
                 E{{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "8"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "sí"},
                   {"descuento general", "2"}}),
        PasoFijo("nueva factura", {2026, 11, 21},
                 E{{"cliente", "0000000045"}, {"líneas", "1"}, {"artículo", "0000000004"}, {"cantidad", "9"},
                   {"teclea el precio", "no"}, {"con descuento", "sí"}, {"descuento", "15"},
                   {"con descuento general", "no"}}),
        PasoFijo("cobra un recibo", {2026, 12, 2},
                 E{{"cartera", "Clientes"}, {"recibo", "2/2/2026"}, {"lo quita de la cartera", "sí"}}),
        PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 12, 2},
                 E{{"tipo", "FACT"}, {"número", "2"}, {"fila", "1"}, {"cantidad", "12"}}),
        // Refused (it has collections), it starts the other workstation in 2026.
        PasoFijo("borra en el otro puesto", {2026, 12, 4}, E{{"operación", "borra factura"}, {"número", "2"}}),
        PasoFijo("envía un recibo a otra cartera", {2026, 12, 23}, E{{"cartera", "Clientes"}, {"recibo", "3/2/2026"}}),
        PasoFijo("cambia de ejercicio", {2027, 1, 2}, E{{"año", "2027"}}),
        PasoFijo("nuevo albarán", {2027, 1, 11},
                 E{{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "10"},
                   {"teclea el precio", "sí"}, {"precio en céntimos", "2735"}, {"con descuento", "no"},
                   {"con descuento general", "no"}}),
        PasoFijo("nueva factura", {2027, 1, 12},
                 E{{"cliente", "0000000044"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "4"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}}),
        PasoFijo("factura albaranes", {2027, 3, 13}, E{{"factura el albarán 1", "sí"}, {"con su línea 1/1", "sí"}}),
        PasoFijo("en el otro puesto", {2027, 3, 15},
                 E{{"operación", "cambia factura"}, {"número", "2"}, {"fila", "1"}, {"cambio", "artículo"},
                   {"artículo", "0000000003"}}),
    };
    const Informe i = Ejecuta(pasos);
    EXPECT_TRUE(i.bien) << i.relato.join(u'\n').toStdString() << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size()) - 1) << i.relato.join(u'\n').toStdString();
}

// A remittance of a receipt of each of two customers: the bank credits one
// on its own, then both come back unpaid, then it credits the remittance
// whole. A supplier paid by a giro whose sales side is the customers'
// portfolio, one receipt paid. A return of two units, its credit refunded
// in part, then twice corrected past zero, which its window refuses: a
// return's units are typed positive. Every other step is done and the books
// hold; the remittance is left with nothing pending and its risk account at
// nothing, the supplier's receipts among the suppliers', and the return's
// receipts what is still to give back after the refund.
TEST(OtrosPuestos, UnaRemesaAbonadaEnParteUnGiroDeProveedorYUnAbonoQueNoPasaDeCero)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const E a43{{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "5"},
                {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}};
    const E a45{{"cliente", "0000000045"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "2"},
                {"teclea el precio", "no"}, {"con descuento", "no"}, {"con descuento general", "no"}};
    const std::vector<Paso> pasos = {
        PasoFijo("nueva factura", {2026, 3, 2}, a43),
        PasoFijo("nueva factura", {2026, 3, 2}, a45),
        PasoFijo("remesa", {2026, 3, 3},
                 E{{"remesa el recibo 3/2/2026", "sí"}, {"remesa el recibo 1/1/2026", "no"},
                   {"remesa el recibo 2/1/2026", "sí"}}),
        PasoFijo("recibo abonado", {2026, 3, 4}, E{{"remesa", "1"}, {"recibo", "2/1"}, {"banco", "0002 - Banco del Ebro"}}),
        PasoFijo("recibo impagado", {2026, 3, 5}, E{{"remesa", "1"}, {"recibo", "2/1"}}),
        PasoFijo("recibo impagado", {2026, 3, 5}, E{{"remesa", "1"}, {"recibo", "3/2"}}),
        PasoFijo("fichero de una remesa", {2026, 3, 6}, E{{"remesa", "1"}}),
        PasoFijo("remesa abonada", {2026, 3, 7}, E{{"remesa", "1"}}),
        PasoFijo("nueva factura de compra", {2026, 3, 9},
                 E{{"proveedor", "0000000073"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "10"},
                   {"precio en céntimos", "300"}, {"con descuento", "no"}}),
        PasoFijo("paga un recibo", {2026, 3, 10},
                 E{{"cartera", "Proveedores"}, {"recibo", "2/1/2026"}, {"lo quita de la cartera", "sí"}}),
        PasoFijo("nueva devolución", {2026, 3, 11},
                 E{{"cliente", "0000000043"}, {"líneas", "1"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                   {"teclea el precio", "no"}, {"con descuento", "no"}}),
        PasoFijo("cobra un recibo", {2026, 3, 12},
                 E{{"cartera", "Clientes"}, {"recibo", "4/1/2026"}, {"lo quita de la cartera", "no"}}),
        PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 3, 13},
                 E{{"tipo", "DEVO"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "9"}}),
        PasoFijo("corrige más allá de cero lo cobrado en parte", {2026, 3, 14},
                 E{{"tipo", "DEVO"}, {"número", "1"}, {"fila", "1"}, {"cantidad", "9"}}),
        PasoFijo("estado de cuentas", {2026, 3, 14}, E{{"cliente", "0000000043"}}),
    };
    const Informe i = Ejecuta(pasos);
    const std::string relato = i.relato.join(u'\n').toStdString();
    ASSERT_TRUE(i.bien) << relato << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size()) - 2) << relato;
    EXPECT_EQ(i.rechazados, 2) << relato;
    // 82,07 remitted: 37,51 credited, then it and 44,56 unpaid, the rest credited.
    EXPECT_EQ(guardado("RECIBOSCARTERA.MDB",
                       "SELECT REMESANUMERO, REMESAIMPORTE, REMESAPENDIENTE, REMESAABONADA FROM REMESAS"),
              QStringList{"1|82.07|0|1"});
    EXPECT_EQ(guardado("Apuntes del ejercicio2026.mdb", "SELECT ROUND(TOTAL(DebeAsiento - HaberAsiento) / 166.386, 2) "
                                                        "FROM lineaapunte WHERE CuentaAsiento = '5208000002'"),
              QStringList{"0"});
    EXPECT_EQ(guardado("RECIBOSCARTERA.MDB", "SELECT ACUCARTERACODIGO, ACUCARTERAIMPORTE, ACUCARTERAIMPPENDIENTE FROM "
                                             "ACUCARTERATABLA WHERE ACUCARTERALADO = 'C'"),
              QStringList{"0002|18.15|18.15"});
    // Two units at 12,40 with VAT, 30,01, in two receipts, one refunded
    // (15,00): 15,01 still to give back.
    EXPECT_EQ(guardado("RECIBOSCARTERA.MDB", "SELECT ACUCARTERANUMRECIBO, ACUCARTERAIMPORTE, ACUCARTERAIMPPAGADO, "
                                             "ACUCARTERAIMPPENDIENTE FROM ACUCARTERATABLA WHERE ACUCARTERACANAL = 'AB' "
                                             "ORDER BY ACUCARTERANUMRECIBO"),
              (QStringList{"3|-15.01|0|-15.01", "4|-15|-15|0"}));
}

// The till over two days: a sale and a ticket invoiced by F12 to Bazar
// Luna, closed; two days later that ticket chosen in the enquiry and given
// back, an article typed again by weight and another by units, a payment
// out of the drawer and money put in (F4), two counts, over and short, and
// a night: a ticket at 23:30, another at 00:05, the closing at 00:15. Every
// step is done and the books hold; the closing invoices the day before,
// then Bazar Luna's credit naming his invoice, then the night's new day,
// and the drawer's movements are posted against the cash account.
TEST(OtrosPuestos, LaCajaDevuelveLoFacturadoMueveDineroYCierraTrasMedianoche)
{
    test::alTerminar([antes = session::estado()] { session::estado() = antes; });
    const QDate lunes(2026, 3, 2), miercoles(2026, 3, 4);
    const std::vector<Paso> pasos = {
        PasoFijo("caja: venta", lunes,
                 E{{"saldo de apertura", "50"}, {"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"},
                   {"paga justo", "sí"}}),
        PasoFijo("caja: factura de un ticket", lunes,
                 E{{"de un ticket cobrado", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                   {"artículo", "0000000004"}, {"cantidad", "1"}, {"a nombre de un cliente", "sí"},
                   {"cliente", "0000000044"}}),
        PasoFijo("caja: cierre", lunes, E{{"cuadra", "sí"}}),
        PasoFijo("caja: devuelve un ticket", miercoles, E{{"ticket", "2"}, {"saldo de apertura", "60"}}),
        PasoFijo("caja: artículo tecleado de nuevo", miercoles,
                 E{{"a peso", "sí"}, {"artículo", "0000000001"}, {"peso", "0,375"}, {"otro peso", "0,5"},
                   {"paga justo", "sí"}}),
        PasoFijo("caja: artículo tecleado de nuevo", miercoles,
                 E{{"a peso", "no"}, {"líneas", "2"}, {"artículo", "0000000002"}, {"cantidad", "2"},
                   {"artículo", "0000000004"}, {"cantidad", "1"}, {"tecleado de nuevo", "0000000004"},
                   {"otra cantidad", "3"}, {"paga justo", "no"}}),
        PasoFijo("caja: movimiento de caja", miercoles, E{{"sale de la caja", "sí"}, {"importe en céntimos", "2000"}}),
        PasoFijo("caja: movimiento de caja", miercoles, E{{"sale de la caja", "no"}, {"importe en céntimos", "1000"}}),
        PasoFijo("caja: arqueo", miercoles, E{{"cuadra", "no"}, {"descuadre en céntimos", "150"}}),
        PasoFijo("caja: arqueo", miercoles, E{{"cuadra", "no"}, {"descuadre en céntimos", "-75"}}),
        PasoFijo("caja: cierre tras medianoche", miercoles,
                 E{{"líneas", "1"}, {"artículo", "0000000003"}, {"cantidad", "1"}, {"con tarjeta", "no"},
                   {"paga justo", "sí"}, {"líneas", "1"}, {"artículo", "0000000001"}, {"cantidad", "2"},
                   {"con tarjeta", "no"}, {"paga justo", "sí"}}),
    };
    const Informe i = Ejecuta(pasos);
    const std::string relato = i.relato.join(u'\n').toStdString();
    ASSERT_TRUE(i.bien) << relato << '\n' << i.fallo.toStdString();
    EXPECT_EQ(i.hechos, int(pasos.size())) << relato;
    for (const char *dicho : {"sobran 1,50 € en la caja", "faltan 0,75 € en la caja",
                              "abono a Bazar Luna (factura 00/1)"})
        EXPECT_NE(relato.find(dicho), std::string::npos) << dicho << '\n' << relato;
    // Wednesday's sales (0,53 + 46,20 + 22,00 of 23:30) before Bazar Luna's
    // credit, Thursday's 1,20 of 00:05 last.
    EXPECT_EQ(guardado("Facturas2026.MDB", "SELECT FACTURANumero, FACTURANumcli, FACTURATotal, FACTURANumerosudocu, "
                                           "FACTURAFecha FROM FacturaTabla ORDER BY FACTURANumero"),
              (QStringList{"1|0000000044|34.05||02/03/2026", "2|0000000001|22||02/03/2026",
                           "3|0000000001|68.73||04/03/2026", "4|0000000044|-34.05|00/1|04/03/2026",
                           "5|0000000001|1.2||05/03/2026"}));
    // The cheese's 0,38 (the company's two decimals) and 0,50; the glue's 1 and 3.
    EXPECT_EQ(guardado("Albaranes2026.MDB", "SELECT ALBARAN2Numero, ALBARAN2CodArticulo, ALBARAN2Cantidad FROM "
                                            "ALBARANESLineas WHERE ALBARAN2Numero IN (4, 5) ORDER BY ALBARAN2Numero, "
                                            "ALBARAN2CodArticulo"),
              (QStringList{"4|0000000001|0.88", "5|0000000002|2", "5|0000000004|4"}));
    EXPECT_EQ(guardado("Apuntes del ejercicio2026.mdb",
                       "SELECT CuentaAsiento, ROUND(DebeAsiento / 166.386, 2), ROUND(HaberAsiento / 166.386, 2) FROM "
                       "lineaapunte WHERE ConceptoAsiento IN ('Pago al fontanero', 'Cambio del banco') OR "
                       "(DocumentoAsiento = '0000000004' AND ConceptoAsiento LIKE 'Pago%') ORDER BY NumeroAsiento, "
                       "NumeroLinea"),
              (QStringList{"6290000000|20|0", "5700000000|0|20", "5700000000|10|0", "6290000000|0|10",
                           "5700000000|-34.05|0", "4300000044|0|-34.05"}));
}
