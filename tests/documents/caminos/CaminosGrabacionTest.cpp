// Every road that stores a document without its window (the till's ticket,
// the invoice import, the expense) writes the rows the engine's writer
// writes for the same document: the same fields, field by field, but for
// the road's own marks and the fields it leaves as a new row has them.

#include "session/busqueda/EmpresaFicticia.h"
#include "tests/exchange/importacion/OrigenesDePrueba.h"

#include "data/Filas.h"
#include "data/companias/Proveedores.h"
#include "data/compras/ComprasFacturas.h"
#include "data/empresa/TiposIva.h"
#include "data/maestros/Articulos.h"
#include "data/maestros/Clientes.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "documents/grabacion/ClasesDocumento.h"
#include "documents/grabacion/EscrituraDocumento.h"
#include "exchange/importacion/FacturasTraspasadas.h"
#include "exchange/importacion/Traspaso.h"
#include "finance/expenses/EntradaGastos.h"
#include "finance/expenses/EscrituraGastos.h"
#include "platform/core/Reloj.h"
#include "platform/core/Sesion.h"
#include "platform/dao/UnitOfWork.h"
#include "platform/ui/DialogosGuion.h"
#include "pos/terminal/AlmacenTickets.h"
#include "pos/terminal/EstadoTerminal.h"
#include "pos/terminal/LineasTicket.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace torvex;

namespace {

using documents::Importe;
using documents::LineaRegistro;
using documents::RegistroDocumento;
using Fila = QVariantMap;

// A stored document: its header and its lines, each field by its name.
struct Filas {
    // Stays empty when no header has the number and series asked for, which is how the tests see
    // that nothing was stored.
    Fila cabecera;
    QList<Fila> lineas;
};

// One road and what to expect of it. The two functions run later, inside compara: graba stores
// through the road, registro describes the same document for the engine's writer, and the two sets
// say which fields are not held to the engine's values.
struct Camino {
    const char *nombre;
    const char *tipo; // the kind whose tables it writes
    // Stores the road's document; gives its number and series.
    std::function<std::pair<double, QString>()> graba;
    // The same document as the engine's record.
    std::function<RegistroDocumento()> registro;
    // Line numbers handed to the engine's writer, for a road that keeps those of its source. The
    // invoice gives 2 and 5; the other roads leave it empty.
    std::vector<double> numerosLinea;
    // Fields only the road writes (the engine's rows hold something else).
    std::set<QString> propios;
    // Fields the road leaves as a new row has them.
    std::set<QString> sinEscribir;
};

// Reads the current row. Names go to upper case because campos builds its names in upper case too,
// and the sets are searched by exact text.
Fila fila(dao::Recordset &rs)
{
    Fila f;
    for (int i = 0; i < rs.fieldCount(); ++i)
        f.insert(rs.fieldName(i).toUpper(), rs.value(i));
    return f;
}

// Reads back a document by number and series. The table names and field prefixes come from the
// document class, so the same code serves sales and purchases.
Filas leeFilas(const documents::ClaseDocumento &k, double numero, const QString &serie)
{
    Filas f;
    dao::Database &b = **k.base;
    dao::RecordsetRef c = b.OpenRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ?").arg(k.tablaCabecera, k.prefijo),
        dao::RecordsetType::Snapshot, {numero, serie});
    // With no matching header the map is left empty instead of failing here; the callers check for
    // it.
    if (c->hasCurrent())
        f.cabecera = fila(*c);
    c->Close();
    // The order by line number matters: compara pairs the lines of the two writings by position.
    dao::RecordsetRef l = b.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = ? ORDER BY "
                                                         "%2Linea")
                                              .arg(k.tablaLineas, k.prefijoLineas),
                                          dao::RecordsetType::Snapshot, {numero, serie});
    for (; !l->eof(); l->MoveNext())
        f.lineas << fila(*l);
    l->Close();
    return f;
}

// Removes a document, lines and header in one unit of work. compara needs the key free again
// before the engine writes the same document under it.
void borraFilas(const documents::ClaseDocumento &k, double numero, const QString &serie)
{
    dao::Database &b = **k.base;
    dao::UnitOfWork u(*k.base);
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2Numero = ? AND %2Canal = ?").arg(k.tablaLineas, k.prefijoLineas),
              {numero, serie});
    b.Execute(QStringLiteral("DELETE FROM %1 WHERE %2Numero = ? AND %2Canal = ?").arg(k.tablaCabecera, k.prefijo),
              {numero, serie});
    u.commit();
}

// A null reads "(nulo)" and an empty text reads as nothing, so a field left null does not pass for
// one written empty.
QString muestra(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("(nulo)") : v.toString();
}

// What a header and a line hold when only their key is written.
Filas filasNuevas(const documents::ClaseDocumento &k, const QString &serie)
{
    // A negative number keeps this trial document apart from the ones being compared, whose
    // numbers are positive.
    constexpr double numero = -1;
    {
        // The block ends this unit of work before the rows are read back and before borraFilas
        // opens its own.
        dao::UnitOfWork u(*k.base);
        dao::Recordset &cab = **k.cabecera;
        // Nothing but the key is set, so the remaining fields show what the table gives a row by
        // itself. Those values are the reference for the fields in sinEscribir.
        cab.AddNew();
        cab.setValue(k.C("Numero"), numero);
        cab.setValue(k.C("Canal"), serie);
        cab.Update();
        dao::Recordset &lin = **k.lineas;
        lin.AddNew();
        lin.setValue(k.L("Numero"), numero);
        lin.setValue(k.L("Linea"), 1.0);
        lin.setValue(k.L("Canal"), serie);
        lin.Update();
        u.commit();
    }
    const Filas f = leeFilas(k, numero, serie);
    // The trial document is removed so that the tables do not keep it once its values have been
    // read.
    borraFilas(k, numero, serie);
    return f;
}

// Checks one row field by field. A field in propios is skipped, one in sinEscribir must match the
// new row, and any other must match the engine's row; propios is looked at first, so it wins if a
// field is in both. A failed ASSERT leaves this function alone, and compara goes on to the next
// row.
void comparaFila(const Fila &camino, const Fila &motor, const Fila &nueva, const Camino &c, const QString &donde)
{
    ASSERT_FALSE(camino.isEmpty()) << donde.toStdString();
    // With the same names on both sides, the lookups below cannot miss a field in the engine's row
    // and take the absence for a null.
    ASSERT_EQ(camino.keys(), motor.keys()) << donde.toStdString();
    for (auto i = camino.begin(); i != camino.end(); ++i) {
        const QString &campo = i.key();
        if (c.propios.count(campo))
            continue;
        if (c.sinEscribir.count(campo)) {
            // Still a real check: if the road starts writing something else into this field, the
            // test fails and the field has to leave sinEscribir.
            EXPECT_EQ(muestra(i.value()), muestra(nueva.value(campo))) << donde.toStdString() << " " << campo.toStdString();
            continue;
        }
        EXPECT_EQ(muestra(i.value()), muestra(motor.value(campo))) << donde.toStdString() << " " << campo.toStdString();
    }
}

// Joins prefix and suffix in upper case: "ALBARAN" with "Descuentos" gives ALBARANDESCUENTOS, as
// fila names it. A name that matches no column is never looked up and raises no error, so spelling
// needs care here.
std::set<QString> campos(const char *prefijo, std::initializer_list<const char *> sufijos)
{
    std::set<QString> s;
    for (const char *n : sufijos)
        s.insert((QLatin1String(prefijo) + QLatin1String(n)).toUpper());
    return s;
}

// Header and line fields can share one set because their names start with different table
// prefixes, such as ALBARAN and ALBARAN2. The first set is taken by value, so the caller's copy
// does not change.
std::set<QString> une(std::set<QString> a, const std::set<QString> &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Mind the order of the figures: quantity, price, VAT rate, VAT class, net amount, VAT quota. The
// invoice's first line passes 2, 50, 16, 1, 100, 16: two at 50 make 100, and 16 % of that is 16,
// under class 1.
LineaRegistro linea(const char *articulo, const char *descripcion, double cantidad, double precio, double iva,
                    double regIva, double importe, double cuotaIva)
{
    LineaRegistro l;
    l.articulo = QString::fromUtf8(articulo);
    l.descripcion = QString::fromUtf8(descripcion);
    l.cantidad = cantidad;
    l.precio = precio;
    l.iva = iva;
    l.regIva = regIva;
    l.conImporte = true;
    l.importe = Importe::DeCifra(importe);
    l.cuotaIva = Importe::DeCifra(cuotaIva);
    return l;
}

// Leaves the surcharge and withholding figures unset, which is not the same as zero. A road that
// stores them fills them in itself, as factura and gasto do.
void clase(documents::ResumenClase &k, double tipo, double base, double porIva, double cuota)
{
    k.tipo = tipo;
    k.base = base;
    k.porIva = porIva;
    k.cuota = cuota;
}

class CaminosGrabacion : public ::testing::Test
{
protected:
    // Prepares a fresh company with the masters the three roads read. The expected records repeat
    // these values, so a change here has to be carried over to them.
    void SetUp() override
    {
        sesion().DecimalDelSistema = QStringLiteral(",");
        sesion().MilesDelSistema = QStringLiteral(".");
        sesion().DigitosCuenta = 10;
        empresa_ = std::make_unique<test::EmpresaFicticia>();
        // 16, 7 and 4 % as classes 1, 2 and 3; 21 % with a 5,2 % surcharge as 5.
        data::BaseTiposIva->Execute("DELETE FROM IVATAB");
        // The codes are what lines and expenses refer to. Code 11, at 15 %, serves as the
        // withholding type of the invoice and the expense.
        for (const auto &[codigo, iva, recargo] :
             {std::tuple{"1", 16.0, 0.0}, {"2", 7.0, 0.0}, {"3", 4.0, 0.0}, {"5", 21.0, 5.2}, {"11", 15.0, 0.0}})
            data::BaseTiposIva->Execute("INSERT INTO IVATAB (CodiIVA, TipoIVA, RecaIVA, AdonIVA) VALUES (?, ?, ?, ?)",
                                        {QString::fromLatin1(codigo), iva, recargo, QString::fromLatin1(codigo)});
        // The invoice's source names its customer by the tax number B00000003 alone; the code,
        // name and address expected in its header are those of this row.
        data::BaseClientes->Execute("INSERT INTO ClientesTabla (CliCodigo, CliNombre, CliCif, CliDireccion, CliPGC) "
                                    "VALUES ('0000000003', 'Cliente 3', 'B00000003', 'Calle Mayor 1', 4300000003)");
        // ART1 has details and ART2 has none, so the invoice covers both cases: "De acero" on its
        // first line and an empty detail on its second.
        data::BaseArticulos->Execute("INSERT INTO ArticulosTabla (ArtCodigo, Descripcion, Detalles, CuentaVentas) "
                                     "VALUES ('ART1', 'Tornillo', 'De acero', 7000000001), "
                                     "('ART2', 'Arandela', NULL, 7000000002)");
        // The tax number is stored with blanks around it on purpose: the expense's header is
        // expected to hold it trimmed, as B46000000.
        data::BaseProveedores->Execute("INSERT INTO ProveedoresTabla (ProvCodigo, ProvNombre, ProvCif, ProvCuentaPGC) "
                                       "VALUES ('0000000012', 'Eléctrica del Turia', ' B46000000 ', 4100000012)");
        // The till's cash customer pays cash.
        data::BaseClientes->Execute("UPDATE ClientesTabla SET CliFormaPagoCodigo = '0001', CliFormaPagoDesc = "
                                    "'Contado' WHERE CliCodigo = '0000000001'");
        // The terminal's state is shared by the whole process, so it is reset before the test and
        // again when it ends; otherwise the till set up here would reach other tests.
        pos::terminal() = pos::EstadoTerminal{};
        test::alTerminar([] { pos::terminal() = pos::EstadoTerminal{}; });
        // These come back in the ticket's rows: till 0001, series T1 and closing number 3.
        pos::terminal().CajaActiva = QStringLiteral("0001");
        pos::terminal().CanalCaja = QStringLiteral("T1");
        pos::terminal().NumeroAperturaActiva = 3;
        pos::terminal().FormatoCantidad = pos::terminal().FormatoPrecio = pos::terminal().FormatoImporte =
            QStringLiteral("##,##0.00");
    }
    // The transfer's databases are closed while the company still exists, and the company is
    // destroyed after them.
    void TearDown() override
    {
        exchange::CierraBDTraspasos();
        empresa_.reset();
    }

    // Stores the document through the road, reads its rows and deletes them, then has the engine
    // write the same document under the same number and series and reads those. Both sets of rows
    // are then compared, with a bare new row as the third reference.
    void compara(const Camino &c)
    {
        SCOPED_TRACE(c.nombre);
        // Kinds that begin with C are purchases, here CFAC; ALBA and FACT are looked up among the
        // sales.
        const documents::ClaseDocumento &k = *(QByteArray(c.tipo).startsWith('C')
                                                   ? documents::ClaseComprasDe(QString::fromLatin1(c.tipo))
                                                   : documents::ClaseVentasDe(QString::fromLatin1(c.tipo)));
        const auto [numero, serie] = c.graba();
        const Filas camino = leeFilas(k, numero, serie);
        // The engine must write under the very same key, since number and series are compared like
        // any other field, so the road's rows have to go first.
        borraFilas(k, numero, serie);
        documents::EscrituraRegistro e;
        e.numero = numero;
        e.serie = serie;
        e.numerosLinea = c.numerosLinea;
        e.conocidos.todos = true;
        {
            dao::UnitOfWork u(*k.base);
            documents::EscribeRegistro(k, c.registro(), e);
            u.commit();
        }
        const Filas motor = leeFilas(k, numero, serie);
        const Filas nuevas = filasNuevas(k, serie);
        // The single new line serves as reference for each of the document's lines, so it must be
        // there before it is indexed below.
        ASSERT_EQ(nuevas.lineas.size(), 1);
        comparaFila(camino.cabecera, motor.cabecera, nuevas.cabecera, c, QStringLiteral("cabecera"));
        // Stops here if the counts differ, because the loop uses one index for both lists.
        ASSERT_EQ(camino.lineas.size(), motor.lineas.size());
        for (qsizetype i = 0; i < camino.lineas.size(); ++i)
            comparaFila(camino.lineas[i], motor.lineas[i], nuevas.lineas[0], c, QStringLiteral("línea %1").arg(i + 1));
    }

    prueba::CarpetasVQ vq{test::freshDir(QStringLiteral("origen"))};
    std::unique_ptr<test::EmpresaFicticia> empresa_;
    // Stands in for the user in message boxes: a test queues the answer and can then read what was
    // asked.
    ui::DialogosGuion dialogos_;
};

// A sale at 16 % (2 x 11,60 with VAT, 10 % off) and a return at 7 %: the
// return's class keeps its type and rate.
Camino ticket()
{
    // The empty braces follow the order of Camino's members: the two functions, the line numbers,
    // and the two sets of fields.
    Camino c{"ticket de caja", "ALBA", {}, {}, {}, {}, {}};
    c.graba = [] {
        pos::LineaTicket venta;
        venta.Articulo = "ART1";
        // Longer than what is stored: the expected line holds its first 35 characters, up to
        // "galvan".
        venta.Descripcion = "Tornillo de cabeza hexagonal galvanizado";
        venta.Cantidad = 2;
        venta.Precio = 11.60;
        venta.Dto = 10;
        venta.Iva = 16;
        // 2 x 11,60 is 23,20, less 10 % is 20,88 with VAT. Divided by 1,16 that is 18 net and 2,88
        // of VAT, the figures the expected line holds.
        venta.Importe = 20.88;
        // The blanks around the warehouse, and around the detail below, are expected to be gone
        // from the stored rows.
        venta.Almacen = " 0001 ";
        venta.CuotaIva = 2.88;
        venta.TipoIva = 1;
        venta.CtaVentas = "7000000001";
        // The discount without VAT, in cents: 10 % of 2 x 10,00 is 2,00.
        venta.DtoTotal = documents::Importe::DeCentimos(200);
        venta.Detalle = " Galvanizado ";
        pos::LineaTicket devolucion;
        devolucion.Articulo = "ART2";
        devolucion.Descripcion = "Arandela";
        devolucion.Cantidad = -1;
        devolucion.Precio = 5.35;
        devolucion.Iva = 7;
        devolucion.TipoIva = 2;
        devolucion.Almacen = "0001";
        devolucion.CtaVentas = "7000000002";
        // Works out the amounts of the return, which the sale above has by hand. 5,35 with VAT at
        // 7 % is 5,00 net, so one unit returned is expected as -5 and -0,35.
        pos::LineasTicket::CalculaPrecioLinea(devolucion, false);
        pos::TicketPantalla t;
        t.Numero = 1;
        t.Estado = "0";
        t.Lineas = {venta, devolucion};
        t.Cliente.Nombre = "Ventas de contado";
        t.Cliente.Cif = "B00000001";
        const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(t, 2, "0001", "");
        // An EXPECT and not an ASSERT, because the function returns a value and ASSERT can be used
        // only where nothing is returned.
        EXPECT_TRUE(r.guardado) << r.error.toStdString();
        return std::pair{r.numero, QStringLiteral("T1")};
    };
    c.registro = [] {
        RegistroDocumento r;
        // The ticket is given no date, so the expected one is today's, taken when the record is
        // built.
        r.cabecera.fecha = Hoy().toString(QStringLiteral("dd/MM/yyyy"));
        r.cabecera.nombre = QStringLiteral("Ventas de contado");
        r.cabecera.nif = QStringLiteral("B00000001");
        // The ticket carries a name and a tax number but no customer code; the expected code and
        // payment form are those of the cash customer set up in SetUp.
        r.cabecera.tercero = QStringLiteral("0000000001");
        r.cabecera.representante = QStringLiteral("0001");
        r.cabecera.nombreRepresentante = QStringLiteral("Administrador Terminal");
        r.cabecera.formaPago = QStringLiteral("0001");
        r.cabecera.nombreFormaPago = QStringLiteral("Contado");
        r.cabecera.caja = QStringLiteral("0001");
        r.cabecera.cierre = QStringLiteral("3");
        r.cabecera.arqueo = QStringLiteral("0");
        LineaRegistro venta = linea("ART1", "Tornillo de cabeza hexagonal galvan", 2, 10, 16, 1, 18, 2.88);
        venta.descuento = 10;
        venta.cuotaDesc = Importe::DeCifra(2);
        venta.almacen = QStringLiteral("0001");
        venta.cuentaVentas = QStringLiteral("7000000001");
        venta.detalle = QStringLiteral("Galvanizado");
        LineaRegistro devolucion = linea("ART2", "Arandela", -1, 5, 7, 2, -5, -0.35);
        devolucion.almacen = QStringLiteral("0001");
        devolucion.cuentaVentas = QStringLiteral("7000000002");
        r.lineas = {venta, devolucion};
        // A band for each VAT class in the ticket. The third, unused, holds zeros and is not left
        // unset, as the till writes it.
        clase(r.resumen[0], 1, 18, 16, 2.88);
        clase(r.resumen[1], 2, -5, 7, -0.35);
        clase(r.resumen[2], 0, 0, 0, 0);
        // 18 - 5 is 13 net and 2,88 - 0,35 is 2,53 of VAT, which makes 15,53.
        r.totales.suma = Importe::DeCifra(13);
        r.totales.iva = Importe::DeCifra(2.53);
        r.totales.total = Importe::DeCifra(15.53);
        return r;
    };
    // These are not compared at all. The first group belongs to the header and the second to the
    // lines.
    c.propios = une(campos("ALBARAN", {"CampoLibreDouble5", "CampoLibreTexto5"}),
                    campos("ALBARAN2", {"PrecioTPV", "CodigoOferta", "ImporteOferta", "ImporteTPV"}));
    c.sinEscribir = une(campos("ALBARAN", {"Numerosudocu", "Descuentos", "GastosFinancieros", "GastosFinancierosImp",
                                           "Descuetocomer", "CodigoTransportista", "DescriTransportista",
                                           "DireccionEnvio", "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio",
                                           "CampoLibreTexto2", "BANCO", "CampoLibreMemo1", "CampoLibreDouble1"}),
                        campos("ALBARAN2", {"Irpf", "CuotaIRPF", "CuotaRecar", "PorcenRecar", "TasaPuntoVerde",
                                            "LibreNumero2", "LibreNumero3", "LibreNumero4", "LibreNumero5"}));
    return c;
}

// A VelQuor invoice of two bands, 16 % and 7 %, with a withholding on the
// second: its header keeps the source's figures.
Camino factura(const prueba::CarpetasVQ &vq, exchange::InformeTraspaso &informe)
{
    // 2 and 5 are the line numbers in the source's FCNULI, gap included; the engine would have to
    // be told them to write the same keys.
    Camino c{"factura traspasada", "FACT", {}, {}, {2, 5}, {}, {}};
    // The captures refer to the caller's folder and report, not to anything local to factura, so
    // they remain valid when compara runs this later.
    c.graba = [&vq, &informe] {
        const QString fac = vq.empresa("FAC-00001.MDB");
        // The figures agree with one another: 100 + 50 is 150, 16 + 3,5 is 19,5 of VAT, and 150 +
        // 19,5 - 10 withheld gives 159,5.
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACTURA",
                        {{{"FCFAC", "00010"}, {"FCFEC", "15/03/2026"}, {"FCNIF", "B00000003"}, {"CAJABA", "C"},
                          {"FCNOBA", " Caja Rural "}, {"FCENTI", "3058"}, {"TIPOI1", 16.0}, {"BASE01", 100.0},
                          {"CUOII1", 16.0}, {"TIPOI2", 7.0}, {"BASE02", 50.0}, {"CUOII2", 3.5}, {"CUAAA2", 10.0},
                          {"FCTOT2", 150.0}, {"FCIVA", 19.5}, {"FCIRPF", 10.0}, {"FCTOTAL", 159.5}}});
        prueba::Escribe(fac, prueba::EsquemaFacturasVQ(), "FACLINE",
                        {{{"FCFANU", "00010"}, {"FCNULI", 2.0}, {"FCCO1", "ART1"}, {"FCUNIDADES1", 2.0},
                          {"FCHON1", 50.0}, {"FCIM1", "1"}, {"FCTOTUDS1", 100.0}},
                         {{"FCFANU", "00010"}, {"FCNULI", 5.0}, {"FCCO1", "ART2"}, {"FCUNIDADES1", 1.0},
                          {"FCHON1", 50.0}, {"FCIM1", "2"}, {"FCTOTUDS1", 50.0}, {"FCIP1", "11"}}});
        exchange::Traspaso t(vq.datos, QStringLiteral("00001"));
        t.LEERFACTURA();
        // The report is copied out because the transfer ends with this function and the test looks
        // at the failures after the loop.
        informe = t.Informe();
        // The source's number "00010" is stored as 10, in the series the test fixes before it
        // starts.
        return std::pair{10.0, QStringLiteral("00")};
    };
    c.registro = [] {
        RegistroDocumento r;
        documents::CabeceraRegistro &h = r.cabecera;
        h.fecha = QStringLiteral("15/03/2026");
        h.tercero = QStringLiteral("0000000003");
        h.nombre = QStringLiteral("Cliente 3");
        h.nif = QStringLiteral("B00000003");
        h.domicilio = QStringLiteral("Calle Mayor 1");
        h.formaPago = QStringLiteral("0001");
        h.nombreFormaPago = QStringLiteral("Contado");
        h.plazos = QStringLiteral("1");
        h.diasEntrePagos = h.diasDesdeFactura = h.diaPrimerPago = h.diaSegundoPago = QStringLiteral("0");
        LineaRegistro tornillo = linea("ART1", "Tornillo", 2, 50, 16, 1, 100, 16);
        // The source's line brings no detail; this text, like the description and the sales
        // account, is the article's own.
        tornillo.detalle = QStringLiteral("De acero");
        tornillo.almacen = QStringLiteral("0001");
        tornillo.cuentaVentas = QStringLiteral("7000000001");
        LineaRegistro arandela = linea("ART2", "Arandela", 1, 50, 7, 2, 50, 3.5);
        // The rate follows from the header's figures: 10 withheld on a base of 50 is 20 %. It is
        // not the 15 % that the VAT table has for code 11.
        arandela.irpf = 20;
        arandela.cuotaIrpf = Importe::DeCifra(10);
        arandela.almacen = QStringLiteral("0001");
        arandela.cuentaVentas = QStringLiteral("7000000002");
        r.lineas = {tornillo, arandela};
        // By column: class, base, VAT rate, quota, surcharge rate, surcharge and amount withheld.
        // The zeros are written out because here, unlike in the ticket, the surcharge and
        // withholding fields are set in all three bands.
        const double figuras[3][7] = {{1, 100, 16, 16, 0, 0, 0}, {2, 50, 7, 3.5, 0, 0, 10}, {0, 0, 0, 0, 0, 0, 0}};
        for (size_t b = 0; b < 3; ++b) {
            documents::ResumenClase &k = r.resumen[b];
            k.tipo = figuras[b][0];
            k.base = figuras[b][1];
            k.porIva = figuras[b][2];
            k.cuota = figuras[b][3];
            k.porRecargo = figuras[b][4];
            k.recargo = figuras[b][5];
            k.irpf = figuras[b][6];
        }
        r.totales.suma = Importe::DeCifra(150);
        r.totales.iva = Importe::DeCifra(19.5);
        r.totales.irpf = Importe::DeCifra(10);
        r.totales.total = Importe::DeCifra(159.5);
        return r;
    };
    // The source's bank, as the source wrote it.
    c.propios = campos("FACTURA", {"BANCO", "ENTIDAD", "SUCURSAL", "DIGITO", "CC"});
    // CodigoCaja is among them because an invoice brought from elsewhere has no till; the ticket,
    // in contrast, is checked for its own.
    c.sinEscribir = une(campos("FACTURA", {"Numrepre", "Nombrerepre", "Numerosudocu", "Descuentos",
                                           "GastosFinancieros", "GastosFinancierosImp", "Descuetocomer",
                                           "CodigoTransportista", "DescriTransportista", "DireccionEnvio",
                                           "CodigoPosEnvio", "LocalidadEnvio", "TipPortesEnvio", "CampoLibreTexto2",
                                           "CampoLibreMemo1", "CampoLibreDouble1", "CodigoCaja"}),
                        campos("FACTURAS2", {"Descuento", "CuotaDesc", "TasaPuntoVerde", "LibreNumero2",
                                             "LibreNumero3", "LibreNumero4", "LibreNumero5"}));
    return c;
}

// An expense of 100 at 21 % with its 5,2 % surcharge, 15 % withheld.
Camino gasto()
{
    Camino c{"gasto", "CFAC", {}, {}, {}, {}, {}};
    c.graba = [] {
        using E = finance::EntradaGastos;
        // Filled as a row of the expense grid, cell by cell: codes, dates and texts with PonCelda,
        // figures with PonCifra.
        finance::FilaGasto f;
        f.PonCelda(E::ColTipo, "0008");
        f.PonCelda(E::ColSuDoc, "F-123");
        f.PonCelda(E::ColFecha, "14/03/2026");
        f.PonCelda(E::ColProveedor, "0000000012");
        f.PonCifra(E::ColBase, 100);
        // This cell holds the VAT code and not the rate: 5 stands for 21 % with a 5,2 % surcharge
        // in the table set up above. The withholding cell works the same way, with 11 for 15 %.
        f.PonCelda(E::ColIva, "5");
        f.PonCifra(E::ColCuotaIva, 21);
        f.PonCifra(E::ColRecargo, 5.2);
        f.PonCelda(E::ColIrpf, "11");
        f.PonCifra(E::ColCuotaIrpf, 15);
        // 100 + 21 + 5,2 - 15 = 111,2.
        f.PonCifra(E::ColTotal, 111.2);
        f.PonCelda(E::ColDescripcion, "Luz de marzo");
        const std::optional<finance::GastoGrabado> g = finance::GrabaGasto(f, false);
        EXPECT_TRUE(g.has_value());
        // If nothing was stored, the expectation above has already failed; the 0 merely avoids
        // reading an empty optional.
        return std::pair{g ? g->numeroFactura.toDouble() : 0.0, QStringLiteral("00")};
    };
    c.registro = [] {
        RegistroDocumento r;
        documents::CabeceraRegistro &h = r.cabecera;
        h.fecha = QStringLiteral("14/03/2026");
        h.tercero = QStringLiteral("0000000012");
        h.suDocumento = QStringLiteral("F-123");
        h.nombre = QStringLiteral("Eléctrica del Turia");
        h.nif = QStringLiteral("B46000000");
        // Its VAT quota with the surcharge in it, as the window's lines hold it.
        LineaRegistro l = linea("9999999999", "Luz de marzo", 1, 100, 26.2, 5, 100, 26.2);
        // The surcharge appears twice in the line: inside the 26,2 passed above as rate and quota,
        // and by itself here.
        l.porRecargo = 5.2;
        l.cuotaRecargo = Importe::DeCifra(5.2);
        l.irpf = 15;
        l.cuotaIrpf = Importe::DeCifra(15);
        r.lineas = {l};
        // Unlike the line, the header's band keeps the two apart: 21 of VAT here and 5,2 of
        // surcharge below. The totals join them again as 26,2.
        clase(r.resumen[0], 5, 100, 21, 21);
        r.resumen[0].porRecargo = 5.2;
        r.resumen[0].recargo = 5.2;
        r.resumen[0].irpf = 15;
        r.totales.suma = Importe::DeCifra(100);
        r.totales.iva = Importe::DeCifra(26.2);
        r.totales.irpf = Importe::DeCifra(15);
        r.totales.total = Importe::DeCifra(111.2);
        return r;
    };
    // The entry it is posted under and the operation type.
    c.propios = campos("ComprasFactura", {"NumeroAsiento", "NumeroRecibo"});
    // The payment form and the warehouse are listed because the expense stores neither, while the
    // other two roads do and are checked for them.
    c.sinEscribir = une(campos("ComprasFactura", {"Numrepre", "Nombrerepre", "Descuentos", "GastosFinancieros",
                                                  "GastosFinancierosImp", "Descuetocomer", "CodigoTransportista",
                                                  "DescriTransportista", "DireccionEnvio", "CodigoPosEnvio",
                                                  "LocalidadEnvio", "TipPortesEnvio", "BANCO", "NUMPLAZOS",
                                                  "DIASENTPAGOS", "DIASDESDEFACT", "DIAPRIMERPAGO", "DIASEGUNDOPAGO",
                                                  "CampoLibreMemo1", "NumFPAGO", "Nombrefpago"}),
                        campos("ComprasFacturaS2", {"Descuento", "CuotaDesc", "TasaPuntoVerde", "Almacen",
                                                    "DetalleArticulo", "cuentaventas1"}));
    return c;
}

TEST_F(CaminosGrabacion, CadaCaminoGrabaLasFilasQueGrabaElMotor)
{
    // Sets the series the invoice and the expense are looked up in; the ticket goes by the till's
    // own, T1.
    empresa_->FijaSerie(QStringLiteral("00"));
    // Declared outside the loop because factura's function fills it while compara runs.
    exchange::InformeTraspaso informe;
    for (const Camino &c : {ticket(), factura(vq, informe), gasto()})
        compara(c);
    // Rows that match are not enough: the transfer must also have reported no failures.
    EXPECT_TRUE(informe.fallos.isEmpty()) << informe.fallos.join(u'\n').toStdString();
}

// A ticket whose lines make a fourth VAT class is refused as the document
// window refuses one, with its message: nothing of it is stored.
TEST_F(CaminosGrabacion, UnTicketDeCuatroTiposDeIvaNoSeGraba)
{
    QList<pos::LineaTicket> lineas;
    // Four different classes, all at the same rate of 10, so it is the class and not the rate that
    // makes them count as different.
    for (const char *tipo : {"1", "2", "3", "5"}) {
        pos::LineaTicket l;
        l.Articulo = "ART1";
        l.Cantidad = 1;
        l.Precio = 10.00;
        l.Iva = 10;
        l.TipoIva = pos::LineasTicket::Numero(QString::fromLatin1(tipo));
        pos::LineasTicket::CalculaPrecioLinea(l, false);
        lineas << l;
    }
    pos::TicketPantalla t;
    t.Numero = 1;
    t.Estado = "0";
    t.Lineas = lineas;
    // The answer is queued before saving because the message comes up inside GuardarTicket.
    dialogos_.Responde(ui::vbOK);
    const pos::ResultadoGuardado r = pos::AlmacenTickets::GuardarTicket(t, 2, "0001", "");
    EXPECT_FALSE(r.guardado);
    EXPECT_EQ(r.error, documents::MasClasesQueLaCabecera());
    // Must hold before front is called, and shows that the user is told exactly once.
    ASSERT_EQ(dialogos_.Peticiones().size(), 1);
    EXPECT_EQ(dialogos_.Peticiones().front().texto, documents::MasClasesQueLaCabecera());
    // Looks for the ticket under the number and series it would have had, 1 in T1.
    EXPECT_TRUE(leeFilas(*documents::ClaseVentasDe("ALBA"), 1, "T1").cabecera.isEmpty());
}

} // namespace
