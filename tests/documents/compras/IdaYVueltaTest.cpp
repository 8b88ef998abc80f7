// A document of every stored kind, sales and purchases, written by its
// writer, its files closed and opened again, loaded into a cleared document
// and written once more: every stored field comes back as it was.

#include "CompraDePrueba.h"

#include "data/companias/Caducidades.h"
#include "data/companias/Comisiones.h"
#include "data/maestros/Presupuestos.h"
#include "data/ventas/Albaranes.h"
#include "data/ventas/Facturas.h"
#include "data/ventas/Pedidos.h"
#include "documents/compras/EscrituraCompras.h"
#include "documents/grabacion/GrabacionVentas.h"
#include "documents/motor/EnlaceDocumento.h"
#include "platform/dao/UnitOfWork.h"
#include "documents/ventana/ControlesPorNombre.h"

using namespace torvex;
using namespace torvex::test;

namespace {

using Fila = QMap<QString, QVariant>;

// One row of the table that drives the test. It holds a pointer to the global database reference,
// not a copy of it, so after Reabre the same row reads through whatever that reference holds then.
// cabecera and lineas are table names; the two prefixes start the field names in them.
struct Clase {
    const char *tipo;
    dao::DatabaseRef *base;
    const char *cabecera, *prefijo, *lineas, *prefijoLineas;
    void (*cierra)();
    void (*abre)();
    // A plain function pointer gives sales and purchases one signature: venta and the instances of
    // compra fit their different save calls to it, and the result is the number the document was
    // stored under.
    double (*escribe)(documents::Documento &);
    // What the first save stores where the kinds differ ("-": the kind has
    // no such field, nullptr: it stays Null).
    const char *memo, *caja, *envio, *asiento, *entidad, *inicio;
    // Lineas works out the same 2 or 3 by itself from esCompra, so a change there has to be made
    // in the table too.
    int segunda;           // the second line's number
    int extendidos, comisiones; // rows beside the lines
};

double venta(documents::Documento &d)
{
    documents::RegistroDocumento r = documents::LeeRegistro(d);
    return documents::GuardaDocumentoVentas(d, r, documents::SerieDocumento(d)).numero;
}

// The save function is a template argument, not a parameter, so each instance is an ordinary
// function whose address can stand in the escribe column.
template <double (*guarda)(documents::Documento &, documents::RegistroDocumento &)>
double compra(documents::Documento &d)
{
    // The save takes the record by non-const reference, so it needs a named object; the result of
    // LeeRegistro would not bind directly.
    documents::RegistroDocumento r = documents::LeeRegistro(d);
    return guarda(d, r);
}

// FACT and DEVO share their tables, as do CFAC and CDEV, and differ here only in the kind. Outer
// blanks are part of the expectation: PEDI stores the memo trimmed and the address with its
// blanks, while PRES does the reverse. Only addresses of the database references are taken, so
// nothing has to be open when the table is built.
const Clase kClases[] = {
    {"PRES", &data::BasePresupuestos, "PresupuestoTabla", "PRECOM", "PresupuestoLineas", "PRECOM2",
     data::CierraBDPresupuestos, data::AbreBDPresupuestos, venta,
     "  Entregar por la mañana  ", nullptr, "Calle Sur 5", nullptr, "2100", nullptr, 2, 1, 1},
    {"PEDI", &data::BasePedidos, "PedidosTabla", "PEDIDOS", "PEDIDOSLineas", "PEDIDOS2", data::CierraBDPedidos,
     data::AbreBDPedidos, venta,
     "Entregar por la mañana", nullptr, " Calle Sur 5 ", nullptr, "2100", nullptr, 2, 2, 1},
    {"ALBA", &data::BaseAlbaranes, "AlbaranesTabla", "ALBARAN", "ALBARANESLineas", "ALBARAN2", data::CierraBDAlbaranes,
     data::AbreBDAlbaranes, venta,
     "  Entregar por la mañana  ", "0002", "Calle Sur 5", nullptr, "2100", "2026-06-01", 2, 1, 1},
    {"FACT", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", data::CierraBDFacturas,
     data::AbreBDFacturas, venta,
     "Entregar por la mañana", "0002", "Calle Sur 5", "0000042", "2100", "2026-06-01", 2, 1, 1},
    {"DEVO", &data::BaseFacturas, "FacturaTabla", "FACTURA", "FACTURASLineas", "FACTURAS2", data::CierraBDFacturas,
     data::AbreBDFacturas, venta,
     "Entregar por la mañana", "0002", "Calle Sur 5", "0000042", "2100", "2026-06-01", 2, 1, 1},
    {"CPED", &data::BaseComprasPedidos, "ComprasPedidosTabla", "ComprasPedidos", "ComprasPedidosLineas",
     "ComprasPedidos2", data::CierraBDComprasPedidos, data::AbreBDComprasPedidos, compra<documents::GuardaPedidosCompras>,
     "  Entregar por la mañana  ", "-", "Calle Sur 5", nullptr, "0049", "-", 3, 0, 0},
    {"CALB", &data::BaseComprasAlbaranes, "ComprasAlbaranesTabla", "COMPRASALBARAN", "COMPRASALBARANESLineas",
     "COMPRASALBARAN2", data::CierraBDComprasAlbaranes, data::AbreBDComprasAlbaranes,
     compra<documents::GuardaAlbaranesCompras>,
     "  Entregar por la mañana  ", "-", "Calle Sur 5", nullptr, "0049", "-", 3, 0, 0},
    {"CFAC", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
     "ComprasFacturaS2", data::CierraBDComprasFacturas, data::AbreBDComprasFacturas, compra<documents::GuardaFacturasCompras>,
     "  Entregar por la mañana  ", "-", "Calle Sur 5", "0000042", "0049", "-", 3, 0, 0},
    {"CDEV", &data::BaseComprasFacturas, "ComprasFacturaTabla", "ComprasFactura", "ComprasFacturaSLineas",
     "ComprasFacturaS2", data::CierraBDComprasFacturas, data::AbreBDComprasFacturas, compra<documents::GuardaFacturasCompras>,
     "  Entregar por la mañana  ", "-", "Calle Sur 5", "0000042", "0049", "-", 3, 0, 0},
};

// Rests on the kind codes: those of purchases start with C and no sale's does. A new sales kind
// starting with C would be taken for a purchase.
bool esCompra(const Clase &k) { return k.tipo[0] == 'C'; }

// Every row of a query, each field by its name.
QList<Fila> filas(dao::DatabaseRef &base, const QString &sql, const QVariantList &parametros)
{
    QList<Fila> v;
    dao::RecordsetRef rs = base->OpenRecordset(sql, dao::RecordsetType::Snapshot, parametros);
    for (; !rs->eof(); rs->MoveNext()) {
        // A map keeps its keys sorted, so two rows compare the same whatever the column order; two
        // columns with one name would collapse into one entry.
        Fila f;
        for (int i = 0; i < rs->fieldCount(); ++i)
            f.insert(rs->fieldName(i), rs->value(i));
        v << f;
    }
    rs->Close();
    return v;
}

// What a document left in the files: its header, its lines, the extended
// data and the commission rows of its lines.
struct Guardado {
    QList<Fila> cabecera, lineas, extendido, comisiones;
};

// Header and lines are picked by number and channel '00', the extended data and commissions by
// number alone. Every kind is saved as 45, so the counts hold only while no other document 45 has
// rows in those two tables. The ORDER BY clauses let comparaFilas pair rows by position.
Guardado guardado(const Clase &k, double numero)
{
    const QString p = k.prefijo, q = k.prefijoLineas;
    // For PRES this becomes SELECT * FROM PresupuestoTabla WHERE PRECOMNumero = ? AND PRECOMCanal
    // = '00'.
    return {filas(*k.base, QString("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = '00'").arg(k.cabecera, p), {numero}),
            filas(*k.base,
                  QString("SELECT * FROM %1 WHERE %2Numero = ? AND %2Canal = '00' ORDER BY %2Linea").arg(k.lineas, q),
                  {numero}),
            filas(data::BaseCaducidades, "SELECT * FROM extendido WHERE docuex = ? ORDER BY lineaex", {numero}),
            filas(data::BaseComisiones, "SELECT * FROM COMISIONESTAB WHERE COMIDOCUMENTO = ? ORDER BY COMILINEA",
                  {numero})};
}

// The two stored images, field by field.
void comparaFilas(const char *que, const QList<Fila> &antes, const QList<Fila> &despues)
{
    SCOPED_TRACE(que);
    // A failed ASSERT leaves only this function, so the test still goes on to compare the
    // remaining tables.
    ASSERT_EQ(antes.size(), despues.size());
    for (qsizetype i = 0; i < antes.size(); ++i) {
        ASSERT_EQ(antes[i].keys(), despues[i].keys());
        for (auto it = antes[i].cbegin(); it != antes[i].cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            // A Null and an empty text can compare equal as variants, so being Null is checked
            // apart from the value.
            EXPECT_EQ(it.value().isNull(), despues[i].value(it.key()).isNull());
            EXPECT_EQ(it.value(), despues[i].value(it.key()));
        }
    }
}

// A field of a row, by the part of its name after the prefix; "-" when the
// table has no such field.
QVariant campo(const QList<Fila> &v, const QString &prefijo, const char *sufijo, int fila = 0)
{
    // The prefixes and suffixes don't follow the case of the stored field names, so both sides are
    // compared in upper case.
    const QString nombre = (prefijo + sufijo).toUpper();
    // A row past the end reads as an empty map and also yields "-", just like a missing field; the
    // test asserts the row counts first so the two can't be confused.
    for (auto it = v.value(fila).cbegin(); it != v.value(fila).cend(); ++it)
        if (it.key().toUpper() == nombre)
            return it.value();
    return QVariant("-");
}

// A stored value as the table of kinds writes it.
void esperaCampo(const QVariant &v, const char *esperado)
{
    // Null has to be tested first: it turns into an empty text below and could no longer be told
    // from one. Dates are compared by day only, and numbers as text, so a stored 7 matches "7".
    if (!esperado)
        EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        EXPECT_EQ(v.toDate().toString(Qt::ISODate), QString(esperado));
    else
        EXPECT_EQ(v.toString(), QString::fromUtf8(esperado));
}

// Built afresh for each kind. The steps run in order: AnadeMemo for purchases, Cabecera, Lineas,
// Calcula, Escribe, then Reabre, Carga and a second Escribe.
struct IdaYVuelta : CompraDePrueba {
    IdaYVuelta()
    {
        FormaPago("0001", false, false);
        Cuenta("4300000042", "Ferretería Sol");
        // With the last number at 44 the next document takes 45, the number the test asserts.
        for (const char *contador : {"EmpNumPresupuestoVentas", "EmpNumPedidoVentas", "EmpNumAlbaranVentas",
                                     "EmpNumPedidoCompras", "EmpNumAlbaranCompras", "EmpNumFacturaCompras"})
            FijaContador(contador, 44);
    }

    // Every box the header stores, with values a trim or a cut would change.
    void Cabecera(const Clase &k)
    {
        Nuevo(k.tipo, "15/06/2026", esCompra(k) ? "0000000007" : "0000000042");
        const std::pair<const char *, const char *> cajas[] = {
            {"cText3", "961000001"},    {"cText71", "Calle Mayor 1"}, {"cText2", "46001"},
            {"cText70", "Valencia"},    {"cText7", "0101"},           {"cText6", "Ana Ruiz"},
            {"cText5", "Contado"},      {"cText75", "SU-881"},        {"Text2", "  Entregar por la mañana  "},
            {"Combo3", " 3"},           {"CText126", " 0000000070 "}, {"CText125", " Transportes Sur "},
            {"cTextCaja", "0002"},      {"TextCierre", "7"},          {"TextArqueo", "3"},
            {"Text14", "2"},            {"Text15", "30"},             {"Text16", "15"},
            {"Text17", "5"},            {"Text19", "20"},             {"Text1", "10"},
            {"CText123", "2"},
        };
        for (const auto &[caja, valor] : cajas)
            FijaCaja(d, caja, QString::fromUtf8(valor));
        // Only the first and last columns carry outer blanks; the test expects PEDI to keep them
        // and the other kinds that store them to trim them.
        const char *envio[] = {" Calle Sur 5 ", "46002", "Valencia", "Debidos", " Puerta 2 "};
        for (int col = 0; col < 5; ++col)
            d.vista->FijaEnvio(col, envio[col]);
        // The account must be in the list before it can be selected; it is checked as BANCO in the
        // stored header and again in the box after the load.
        d.vista->AnadeElemento("Combo1", esCompra(k) ? "5555555555" : "1234567890");
        d.vista->SeleccionaElemento("Combo1", 0);
    }

    // Every cell a line stores. Sales rows close up on a load, purchases keep
    // their gaps: row 2 is left empty there.
    void Lineas(const Clase &k)
    {
        const int segunda = esCompra(k) ? 3 : 2;
        Linea(1, "TORNILLO", "10", "10", "10", "2", "7000000001", "0,5");
        Linea(segunda, "TALADRO", "1", "100", "26,2", "4", "7000000002", "0", "5,2");
        for (const int f : {1, segunda}) {
            FijaTextoCelda(d, f, C::Descuento, "5");
            FijaTextoCelda(d, f, C::Almacen, "0002 Almacén Norte");
        }
        FijaTextoCelda(d, segunda, C::Irpf, "15");
        // The blanks are there to be trimmed: both the stored field and the loaded detail are
        // expected without them.
        d.FijaDetalleLinea(1, " Acero inoxidable ");
        if (esCompra(k))
            return;
        const std::pair<int, const char *> celdas[] = {
            {C::Descuento2, "3"}, {C::Largo, "2,5"},     {C::Ancho, "1,25"},        {C::Grueso, "0,5"},
            {C::Piezas, "4"},     {C::Inicio, "01/06/2026"}, {C::Fin, "30/06/2026"}, {C::NumeroSerie, "NS-1"},
            {C::Proveedor, "0000000007"}, {C::Garantia, "31/12/2027"}, {C::Comision, "5"},
            {C::ImporteComision, "4,75"},
        };
        for (const auto &[columna, valor] : celdas)
            FijaTextoCelda(d, 1, columna, valor);
    }

    double Escribe(const Clase &k)
    {
        // As the posting leaves it for the header.
        d.NumeroAsientoActual = "0000042";
        // The unit is committed whatever number comes back, so the caller has to check it. The
        // commit comes before any Reabre closes the files.
        dao::UnitOfWork unidad(documents::BasesGrabacion(d, false));
        const double n = k.escribe(d);
        unidad.commit();
        return n;
    }

    // The free memo of a purchase header, as the company's upgrade adds it.
    void AnadeMemo(const Clase &k)
    {
        dao::TableDefPtr td = (*k.base)->TableDefs()[k.cabecera];
        // Named with the header prefix, as in ComprasPedidosCampoLibreMemo1, so that campo finds
        // it under the suffix the sales kinds use.
        td->Fields().Append(td->CreateField(QString(k.prefijo) + "CampoLibreMemo1", dao::FieldType::Memo));
        Reabre(k);
    }

    // Closes and opens the three databases guardado reads: the kind's own, the one with the
    // extended data and the one with the commissions.
    void Reabre(const Clase &k)
    {
        k.cierra();
        k.abre();
        data::CierraBDCaducidades();
        data::AbreBDCaducidades();
        data::CierraBDComisiones();
        data::AbreBDComisiones();
    }
};

} // namespace

TEST(IdaYVuelta, CadaClaseGuardadaCargadaYVueltaAGuardarConservaCadaCampo)
{
    // A failed ASSERT in this body ends the whole test, so the kinds after it in the table are not
    // tried.
    for (const Clase &k : kClases) {
        SCOPED_TRACE(k.tipo);
        IdaYVuelta t;
        if (esCompra(k))
            t.AnadeMemo(k);
        t.Cabecera(k);
        t.Lineas(k);
        t.Calcula();
        const double n = t.Escribe(k);
        ASSERT_EQ(n, 45) << t.Mensajes().toStdString();
        const Guardado antes = guardado(k, n);
        ASSERT_EQ(antes.cabecera.size(), 1);
        ASSERT_EQ(antes.lineas.size(), 2);
        const QString p = k.prefijo, q = k.prefijoLineas;
        // Cash closing number: without a till (nullptr, as in PRES and PEDI) it is stored as 0,
        // with "-" the field doesn't exist, and otherwise it is the 7 typed in TextCierre.
        const std::pair<const char *, const char *> cabecera[] = {
            {"Numcli", esCompra(k) ? "0000000007" : "0000000042"},
            {"NifCliente", "B12345678"},
            {"Numerosudocu", "SU-881"},
            {"CodigoTransportista", "0000000070"},
            {"BANCO", esCompra(k) ? "5555555555" : "1234567890"},
            {"NUMPLAZOS", "2"},
            {"CampoLibreMemo1", k.memo},
            {"CodigoCaja", k.caja},
            {"NumeroAperturaCierre", k.caja ? (*k.caja == '-' ? "-" : "7") : "0"},
            {"CampoLibreDouble1", esCompra(k) ? "-" : "3"},
            {"DireccionEnvio", k.envio},
            {"CampoLibreTexto2", esCompra(k) ? "-" : QLatin1String(k.tipo) == "PEDI" ? " Puerta 2 " : "Puerta 2"},
            {"NumeroAsiento", k.asiento},
            {"ENTIDAD", k.entidad},
        };
        for (const auto &[sufijo, valor] : cabecera) {
            SCOPED_TRACE(sufijo);
            esperaCampo(campo(antes.cabecera, p, sufijo), valor);
        }
        const std::pair<const char *, const char *> linea[] = {
            {"CodArticulo", "TORNILLO"}, {"Almacen", "0002"}, {"DetalleArticulo", "Acero inoxidable"},
            {"cuentaventas1", "7000000001"}, {"Inicio", k.inicio}, {"LibreNumero1", esCompra(k) ? "-" : "3"},
        };
        for (const auto &[sufijo, valor] : linea) {
            SCOPED_TRACE(sufijo);
            esperaCampo(campo(antes.lineas, q, sufijo), valor);
        }
        EXPECT_EQ(campo(antes.lineas, q, "Linea", 1).toInt(), k.segunda);
        EXPECT_EQ(antes.extendido.size(), k.extendidos);
        EXPECT_EQ(antes.comisiones.size(), k.comisiones);
        // The save must have asked or told the user nothing.
        EXPECT_TRUE(t.guion.Peticiones().isEmpty()) << t.Mensajes().toStdString();

        t.Reabre(k);
        t.Carga(k.tipo, n);
        // Checked before writing again: the second write has to find a stored document loaded, not
        // a new one.
        ASSERT_EQ(t.d.DocumentoCargado, 1);
        EXPECT_EQ(TextoCaja(t.d, "Combo1"), esCompra(k) ? "5555555555" : "1234567890");
        EXPECT_EQ(TextoCelda(t.d, k.segunda, C::Articulo), "TALADRO");
        EXPECT_EQ(t.d.DetalleLinea(1), "Acero inoxidable");
        // Calcula is not called again, so what is written is what the load brought back. Getting
        // the same number, not 46, shows the stored document was written over.
        const double m = t.Escribe(k);
        ASSERT_EQ(m, n) << t.Mensajes().toStdString();
        const Guardado despues = guardado(k, n);
        comparaFilas("cabecera", antes.cabecera, despues.cabecera);
        comparaFilas("lineas", antes.lineas, despues.lineas);
        comparaFilas("extendido", antes.extendido, despues.extendido);
        comparaFilas("comisiones", antes.comisiones, despues.comisiones);
    }
}
