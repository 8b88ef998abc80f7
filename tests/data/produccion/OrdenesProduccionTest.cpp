#include "tests/data/produccion/EmpresaProduccion.h"
#include "support/StockDeArticulos.h"

#include "data/ModuloFichero.h"
#include "data/companias/Stocks.h"
#include "data/maestros/Escandallos.h"
#include "data/produccion/MProduccion.h"
#include "data/produccion/OrdenesProduccion.h"
#include "platform/core/Sesion.h"

#include <map>

namespace torvex::test {
namespace {

using data::OrdenProduccion;

const QString M1 = QStringLiteral("0000000001");  // plain material
const QString S1 = QStringLiteral("0000000003");  // made by bill E000000002
const QString C1 = QStringLiteral("0000000004");  // components of S1
const QString C2 = QStringLiteral("0000000005");
const QString SV = QStringLiteral("0000000009");  // a service
const QString P = QStringLiteral("0000000010");   // what the order makes

class OrdenesProduccion : public EmpresaProduccion {
protected:
    void SetUp() override
    {
        EmpresaProduccion::SetUp();
        for (const QString &a : {M1, S1, C1, C2, P})
            Articulo(a);
        Articulo(SV, true);
        Escandallo(QStringLiteral("E000000001"), P, {});
        Escandallo(QStringLiteral("E000000002"), S1,
                   {{C1, 2, QStringLiteral("0002")}, {C2, 0.5, QStringLiteral("0001")}});
    }

    static OrdenProduccion Orden()
    {
        OrdenProduccion o;
        o.numero = QStringLiteral("2600000001");
        o.codart = QStringLiteral("E000000001");
        o.descart = QStringLiteral("Mesa");
        o.unidades = 3;
        o.fecha = QDate(2026, 3, 2);
        o.almacenDestino = QStringLiteral("0001 Central");
        o.lineas = {{M1, "0", "Tablero", 2, 4, 8, "0001"},
                    {S1, "1", "Pata", 1, 6, 6, "0001"},
                    {SV, "0", "Barnizado", 1, 2, 2, "0001"}};
        return o;
    }

    // The rows given, and every article's stock agreeing with its rows.
    using Tabla = std::map<std::pair<QString, QString>, std::optional<Fila>>;
    void Comprueba(const Tabla &t, const char *paso)
    {
        for (const auto &[k, v] : t)
            EXPECT_EQ(Stock(k.first, k.second), v) << paso << ": " << k.first.toStdString() << " " << k.second.toStdString();
        EXPECT_TRUE(StockCuadrado()) << paso;
    }
};

TEST_F(OrdenesProduccion, LosTresEstadosMuevenElStockDeLaTablaYRegrabarSinCambiosNoMueveNada)
{
    // The board has 10 more in another warehouse: its stock is both rows.
    data::BaseStocks->Execute("INSERT INTO CSTOCK (CSTOCKARTICULO, CSTOCKALMACEN, CSTOCKSTOCK) VALUES (?, '0002', 10)",
                              {M1});
    data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 10, StockVenta = 10 WHERE ArtCodigo = ?", {M1});
    OrdenProduccion o = Orden();
    data::GuardaOrden(o); // Pendiente
    const Tabla nada{{{M1, "0001"}, std::nullopt}, {{C1, "0002"}, std::nullopt}, {{P, "0001"}, std::nullopt}};
    Comprueba(nada, "pendiente");

    o = *data::LeeOrden(o.numero);
    o.estado = data::EnCurso;
    data::GuardaOrden(o);
    // 3 units: M1 2 x 3; S1 1 x 3 through its bill: C1 2 x 3, C2 0.5 x 3.
    // What is to come out of it is pending too.
    const Tabla enCurso{{{M1, "0001"}, Fila{0, 6, 0}},       {{C1, "0002"}, Fila{0, 6, 0}},
                        {{C2, "0001"}, Fila{0, 1.5, 0}},     {{S1, "0001"}, std::nullopt},
                        {{SV, "0001"}, std::nullopt},        {{P, "0001"}, Fila{0, 0, 3}}};
    Comprueba(enCurso, "en curso");
    data::GuardaOrden(*data::LeeOrden(o.numero));
    Comprueba(enCurso, "en curso otra vez");

    o = *data::LeeOrden(o.numero);
    o.estado = data::Finalizado;
    o.cierre = QDate(2026, 3, 20);
    data::GuardaOrden(o);
    // Finished, nothing is pending any more.
    const Tabla finalizada{{{M1, "0001"}, Fila{-6, 0, 0}},   {{C1, "0002"}, Fila{-6, 0, 0}},
                           {{C2, "0001"}, Fila{-1.5, 0, 0}}, {{S1, "0001"}, std::nullopt},
                           {{P, "0001"}, Fila{3, 0, 0}}};
    Comprueba(finalizada, "finalizada");
    data::GuardaOrden(*data::LeeOrden(o.numero));
    Comprueba(finalizada, "finalizada otra vez");
    auto rs = data::BaseStocks->OpenRecordset(
        QStringLiteral("SELECT CSTOCKULTIMAENTRADA FROM CSTOCK WHERE CSTOCKARTICULO = ?"), dao::RecordsetType::Snapshot,
        {P});
    EXPECT_EQ(rs->value(0).toString(), "20/03/2026");
    rs->Close();

    // A line of a finished order from 2 to 3 a unit takes 3 more out.
    o = *data::LeeOrden(o.numero);
    o.lineas[0].cantidad = 3;
    data::GuardaOrden(o);
    EXPECT_EQ(Stock(M1, "0001"), (Fila{-9, 0, 0}));
    EXPECT_EQ(DeArticulo(M1, "Stock"), 1);
    EXPECT_EQ(DeArticulo(P, "Stock"), 3);

    // Going back is refused and changes nothing.
    o = *data::LeeOrden(o.numero);
    o.estado = data::EnCurso;
    try {
        data::GuardaOrden(o);
        ADD_FAILURE() << "a state going back was stored";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_EQ(e.texto(), data::TextoRetroceso);
    }
    EXPECT_EQ(data::LeeOrden(o.numero)->estado, data::Finalizado);

    // Deleting gives everything back and leaves no row of the order.
    data::BorraOrden(o.numero);
    Comprueba({{{M1, "0001"}, Fila{0, 0, 0}}, {{C1, "0002"}, Fila{0, 0, 0}}, {{C2, "0001"}, Fila{0, 0, 0}},
               {{P, "0001"}, Fila{0, 0, 0}}},
              "borrada");
    EXPECT_EQ(DeArticulo(M1, "Stock"), 10);
    EXPECT_EQ(DeArticulo(P, "Stock"), 0);
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PRODUCCIONLINEAS")).toInt(), 0);
}

TEST_F(OrdenesProduccion, LaOrdenSeLeeComoSeGrabo)
{
    OrdenProduccion o = Orden();
    o.cliente = QStringLiteral("0000000002");
    o.nombreCliente = QStringLiteral("Muebles Peña");
    o.totalObra = 10.255;
    o.tiempos = {{QStringLiteral("00001"), 12, QDateTime(QDate(1899, 12, 30), QTime(8, 0)),
                  QDateTime(QDate(1899, 12, 30), QTime(10, 30)), QDate(2026, 3, 5), QDate(2026, 3, 5),
                  QDateTime(QDate(1899, 12, 30), QTime(2, 30)), 30, QStringLiteral("Corte")},
                 {QStringLiteral(""), 0, {}, {}, {}, {}, {}, 0, {}}};
    data::GuardaOrden(o);
    const auto l = data::LeeOrden(o.numero);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->almacenDestino, "0001");
    EXPECT_EQ(l->nombreCliente, "Muebles Peña");
    EXPECT_DOUBLE_EQ(l->totalObra, 10.26);
    EXPECT_EQ(l->fecha, QDate(2026, 3, 2));
    ASSERT_EQ(l->lineas.size(), 3u);
    EXPECT_EQ(l->lineas[1].articulo, S1);
    EXPECT_EQ(l->lineas[1].escandallo, "1");
    ASSERT_EQ(l->tiempos.size(), 1u); // a row without an operator is not stored
    EXPECT_EQ(l->tiempos[0].horaFin.time(), QTime(10, 30));
    EXPECT_EQ(l->tiempos[0].diaInicio, QDate(2026, 3, 5));
    EXPECT_EQ(l->tiempos[0].tarea, "Corte");
    EXPECT_FALSE(l->docuva);
}

TEST_F(OrdenesProduccion, UnFalloAMitadNoDejaNiOrdenNiStock)
{
    OrdenProduccion o = Orden();
    o.estado = data::Finalizado;
    o.lineas[2].descripcion = QString(60, u'x'); // longer than the field: the third line is refused
    EXPECT_THROW(data::GuardaOrden(o), dao::Error);
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(Stock(M1, "0001"), std::nullopt);
    EXPECT_EQ(Stock(P, "0001"), std::nullopt);
}

TEST_F(OrdenesProduccion, UnEscandalloQueSeContieneSeRechazaSinGrabar)
{
    const QString X = QStringLiteral("0000000020"), Y = QStringLiteral("0000000021");
    Articulo(X);
    Articulo(Y);
    // X is made of Y, and Y of X.
    Escandallo(QStringLiteral("E000000003"), X, {{Y, 1, QStringLiteral("0001")}});
    Escandallo(QStringLiteral("E000000004"), Y, {{X, 1, QStringLiteral("0001")}});
    OrdenProduccion o = Orden();
    o.estado = data::EnCurso;
    o.lineas = {{M1, "0", "Tablero", 2, 4, 8, "0001"}, {X, "1", "Bucle", 1, 1, 1, "0001"}};
    try {
        data::GuardaOrden(o);
        ADD_FAILURE() << "a bill that holds itself was exploded";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_EQ(e.texto(), data::TextoCiclo.arg(X));
    }
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(Stock(M1, "0001"), std::nullopt);
}

TEST_F(OrdenesProduccion, DosPuestosQuePidenNuevoNuncaCompartenNumero)
{
    // The second workstation: its own connection to the same file.
    dao::DatabaseRef propia = data::BaseProd;
    dao::DatabaseRef otro = data::EspacioTrabajo().OpenDatabase(data::RutaProd);
    QStringList numeros;
    for (int i = 0; i < 3; ++i)
        for (const dao::DatabaseRef &puesto : {propia, otro}) {
            data::BaseProd = puesto;
            numeros << data::NuevoNumeroOrden();
        }
    data::BaseProd = propia;
    EXPECT_EQ(numeros, (QStringList{"2600000001", "2600000002", "2600000003", "2600000004", "2600000005",
                                    "2600000006"}));

    // A number typed by hand is not handed out again, nor overwritten by a new order.
    OrdenProduccion o = Orden();
    o.numero = QStringLiteral("2600000010");
    data::GuardaOrden(o);
    EXPECT_EQ(data::NuevoNumeroOrden(), "2600000011");
    o.descart = QStringLiteral("Otra");
    try {
        data::GuardaOrden(o);
        ADD_FAILURE() << "a new order wrote over a stored one";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_EQ(e.texto(), data::TextoOrdenExiste.arg(o.numero));
    }
    EXPECT_EQ(data::LeeOrden(o.numero)->descart, "Mesa");
    otro->Close();
}

// Two workstations load the same order: A adds a line and saves; B's save
// of its own load is refused and A's line stays. A deletion elsewhere is
// refused the same way.
TEST_F(OrdenesProduccion, UnaOrdenCambiadaEnOtroPuestoNoSeGrabaEncima)
{
    data::GuardaOrden(Orden());
    OrdenProduccion a = *data::LeeOrden(Orden().numero);
    OrdenProduccion b = *data::LeeOrden(Orden().numero);
    a.lineas.push_back({C2, "0", "Cola", 1, 1, 1, "0001"});
    data::GuardaOrden(a);
    b.unidades = 5;
    try {
        data::GuardaOrden(b);
        ADD_FAILURE() << "a stale order was saved";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_EQ(e.texto(), "Otro puesto ha modificado o eliminado la orden 2600000001 desde que se abrió aquí. "
                             "Vuelva a abrirla para ver sus cambios antes de grabar.");
    }
    const OrdenProduccion guardada = *data::LeeOrden(Orden().numero);
    EXPECT_EQ(guardada.lineas.size(), 4u);
    EXPECT_EQ(guardada.unidades, 3);

    data::BorraOrden(Orden().numero);
    EXPECT_THROW(data::GuardaOrden(guardada), data::OrdenRechazada) << "deleted elsewhere";
    EXPECT_FALSE(data::LeeOrden(Orden().numero));
}

// What an order in progress booked is given back as it was booked, though
// the bill of one of its materials changed meanwhile.
TEST_F(OrdenesProduccion, LoReservadoSeDevuelveAunqueCambieElEscandallo)
{
    OrdenProduccion o = Orden();
    o.estado = data::EnCurso;
    data::GuardaOrden(o);
    EXPECT_EQ(Stock(C1, "0002"), (Fila{0, 6, 0}));
    EXPECT_EQ(Stock(C2, "0001"), (Fila{0, 1.5, 0}));

    // S1's bill now takes 3 of C1 and no C2.
    data::BaseEscandallos->Execute("UPDATE ESCANLINEAS SET ESCANLINEAUNIDAD = 3 WHERE ESCANLINEACODART = ?", {C1});
    data::BaseEscandallos->Execute("DELETE FROM ESCANLINEAS WHERE ESCANLINEACODART = ?", {C2});
    data::GuardaOrden(*data::LeeOrden(o.numero));
    EXPECT_EQ(Stock(C1, "0002"), (Fila{0, 9, 0})) << "re-saved: booked by today's bill";
    EXPECT_EQ(Stock(C2, "0001"), (Fila{0, 0, 0})) << "what C2 had booked is given back";

    data::BaseEscandallos->Execute("UPDATE ESCANLINEAS SET ESCANLINEAUNIDAD = 1 WHERE ESCANLINEACODART = ?", {C1});
    data::BorraOrden(o.numero);
    Comprueba({{{M1, "0001"}, Fila{0, 0, 0}}, {{C1, "0002"}, Fila{0, 0, 0}}, {{C2, "0001"}, Fila{0, 0, 0}}},
              "borrada");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PRODUCCIONRESERVAS").toInt(), 0);
}

// An order saved by a version that kept no bookings with it booked a
// finished order's units into the finished article's production exits, and
// nothing of it while in progress: what it booked so is what a later save or
// a deletion gives back, and nothing stays pending.
TEST_F(OrdenesProduccion, LoQueReservoUnaVersionAnteriorSeDevuelveComoSeReservo)
{
    const struct {
        const char *caso;
        int estado;          // stored by the older version
        double salidaAntes;  // what it left in P's production exits
        bool borra;          // deleted, or saved again finished
        Tabla despues;
    } casos[] = {
        {"finalizada y regrabada", data::Finalizado, 3, false,
         {{{M1, "0001"}, Fila{-6, 0, 0}}, {{C1, "0002"}, Fila{-6, 0, 0}}, {{P, "0001"}, Fila{3, 0, 0}}}},
        {"finalizada y borrada", data::Finalizado, 3, true,
         {{{M1, "0001"}, Fila{0, 0, 0}}, {{C1, "0002"}, Fila{0, 0, 0}}, {{P, "0001"}, Fila{0, 0, 0}}}},
        {"en curso y finalizada", data::EnCurso, 0, false,
         {{{M1, "0001"}, Fila{-6, 0, 0}}, {{C1, "0002"}, Fila{-6, 0, 0}}, {{P, "0001"}, Fila{3, 0, 0}}}},
        {"en curso y borrada", data::EnCurso, 0, true,
         {{{M1, "0001"}, Fila{0, 0, 0}}, {{C1, "0002"}, Fila{0, 0, 0}}, {{P, "0001"}, Fila{0, 0, 0}}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        OrdenProduccion o = Orden();
        o.estado = c.estado;
        o.cierre = QDate(2026, 3, 20);
        data::GuardaOrden(o);
        // As the older version left it: no bookings kept, and its exits.
        data::BaseProd->Execute("DELETE FROM PRODUCCIONRESERVAS WHERE NORDEN = ?", {o.numero});
        data::BaseStocks->Execute("UPDATE CSTOCK SET CSTOCKSALIRPRODUC = ? WHERE CSTOCKARTICULO = ?",
                                  {c.salidaAntes, P});
        if (c.borra) {
            data::BorraOrden(o.numero);
        } else {
            o = *data::LeeOrden(o.numero);
            o.estado = data::Finalizado;
            data::GuardaOrden(o);
        }
        Comprueba(c.despues, c.caso);
        EXPECT_TRUE(NadaPendienteDeProduccion());
        data::BorraOrden(o.numero);
        data::BaseStocks->Execute("DELETE FROM CSTOCK");
        data::BaseArticulos->Execute("UPDATE ArticulosTabla SET Stock = 0, StockVenta = 0");
    }
}

// Per-unit quantities are multiplied out first and the product rounded, for
// plain materials and through a bill alike.
TEST_F(OrdenesProduccion, LasCantidadesPorUnidadSeMultiplicanAntesDeRedondear)
{
    data::BaseEscandallos->Execute("UPDATE ESCANLINEAS SET ESCANLINEAUNIDAD = 0.125 WHERE ESCANLINEACODART = ?", {C2});
    const struct {
        double unidades, porUnidad;
        int decimales;
        double material, componente; // taken out of stock
    } casos[] = {
        {8, 0.125, 2, -1.00, -1.00},
        {6, 0.125, 2, -0.75, -0.75},
        {3, 0.125, 2, -0.38, -0.38},
        {3, 0.125, 3, -0.375, -0.375},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(n);
        OrdenProduccion o = Orden();
        o.numero = QStringLiteral("26000001%1").arg(++n, 2, 10, QChar('0'));
        o.unidades = c.unidades;
        o.estado = data::Finalizado;
        o.decimalesCantidad = c.decimales;
        o.lineas = {{M1, "0", "Tablero", c.porUnidad, 4, 0, "0001"}, {S1, "1", "Pata", 1, 6, 0, "0001"}};
        data::GuardaOrden(o);
        EXPECT_DOUBLE_EQ(Stock(M1, "0001")->stock, c.material);
        EXPECT_DOUBLE_EQ(Stock(C2, "0001")->stock, c.componente);
        data::BorraOrden(o.numero);
        EXPECT_EQ(Stock(M1, "0001"), (Fila{0, 0, 0}));
    }
}

// A line or component without a warehouse stops the save with its article
// named; nothing is booked.
TEST_F(OrdenesProduccion, UnMovimientoSinAlmacenSeRehusaNuncaSeOmite)
{
    OrdenProduccion o = Orden();
    o.estado = data::EnCurso;
    o.lineas[0].almacen.clear();
    try {
        data::GuardaOrden(o);
        ADD_FAILURE() << "a line without a warehouse was saved";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_EQ(e.texto(), "La línea 1 de la orden (artículo 0000000001) no tiene almacén. Indique el almacén y "
                             "vuelva a grabar. La orden no se ha grabado.");
    }
    // Once in progress, the units to make have somewhere to go.
    for (int estado : {data::EnCurso, data::Finalizado}) {
        o = Orden();
        o.estado = estado;
        o.almacenDestino.clear();
        try {
            data::GuardaOrden(o);
            ADD_FAILURE() << "an order without a destination warehouse was saved in state " << estado;
        } catch (const data::OrdenRechazada &e) {
            EXPECT_EQ(e.texto(), "La orden 2600000001 no tiene almacén de destino para lo que fabrica. Indíquelo y "
                                 "vuelva a grabar. La orden no se ha grabado.");
        }
    }
    data::BaseEscandallos->Execute("UPDATE ESCANLINEAS SET ESCANLINEACODALMA = '' WHERE ESCANLINEACODART = ?", {C2});
    o = Orden();
    o.estado = data::EnCurso;
    try {
        data::GuardaOrden(o);
        ADD_FAILURE() << "a component without a warehouse was saved";
    } catch (const data::OrdenRechazada &e) {
        EXPECT_TRUE(e.texto().startsWith("No se puede mover el stock del artículo 0000000005")) << e.texto().toStdString();
    }
    EXPECT_FALSE(data::LeeOrden(o.numero));
    EXPECT_EQ(Stock(M1, "0001"), std::nullopt);
}

} // namespace
} // namespace torvex::test
