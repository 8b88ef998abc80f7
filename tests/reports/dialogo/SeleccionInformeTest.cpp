// The selection formulas of every report kind: the text the engine gets and
// the rows it then selects from a small set of tables.
#include "EmpresaInformes.h"

#include "platform/report/DocumentoInforme.h"
#include "platform/report/TrabajoInforme.h"
#include "reports/dialogo/SeleccionInforme.h"
#include "support/BasePrueba.h"

#include <QFile>

#include <functional>

namespace torvex::reports::test {
namespace {

using dao::FieldType;
using report::ParametrosInforme;

using torvex::test::BasePrueba;

// Purchase documents of three kinds with the same numbers and dates.
void compras(BasePrueba &b, const QString &t, const QString &p)
{
    // Only number 15 repeats, once in series 00 and once in AB, so a formula that forgets the
    // series lists an extra row. Number 125 tells numeric ranges from text ones: as text it would
    // fall between 12 and 15. The dates are dd/mm/yyyy text, which does not sort by day, and the
    // rows from 30/12/2003 to 02/01/2004 cross a year end.
    b.tabla(t, {{p + "Numero", FieldType::Double}, {p + "Canal", FieldType::Text, 2}, {p + "Fecha", FieldType::Text, 10}},
            {{11, "00", "11/03/2003"}, {12, "00", "30/12/2003"}, {15, "00", "01/01/2004"}, {15, "AB", "02/01/2004"},
             {16, "00", "03/01/2004"}, {125, "00", "15/06/2003"}});
}

// The caller's tablas text starts inside the still open tablas tag, so it must hold any
// attributes, then the closing ">", then the tabla elements. That is why the arguments below begin
// with "><tabla" or with principal=.
QByteArray plantilla(const QByteArray &tablas, const char *clave, const QByteArray &enlaces = {})
{
    // clave is both the sort key and the one field printed per row, so the listed texts come out
    // in their own order and can be compared with a fixed list. It lands inside a double-quoted
    // XML attribute, hence &amp; for the joining operator and single quotes for its literals.
    return QByteArray("<informe><tablas ") + tablas + "</tablas>" + enlaces + "<orden campo=\"" + clave + "\"/>"
           + "<detalle alto=\"5\"><campo x=\"0\" y=\"0\" ancho=\"150\" alto=\"5\" origen=\"" + clave
           + "\"/></detalle></informe>";
}

// Each test gets its own run of SetUp, which writes one database with all the tables and one small
// template per kind of report next to it. The expected rows in the tests depend on exactly these
// records, so a row added here can change several cases.
class Seleccion : public EmpresaInformes
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand.
        EmpresaInformes::SetUp();
        const QString ruta = sesion().CarpetaEmpresa + QStringLiteral("SELECCION.MDB");
        BasePrueba db(ruta);
        // The field prefix is passed apart from the table name because the two differ, as with
        // COMPRASALBARAN in ComprasAlbaranesTabla. Some expected formulas also spell the names in
        // another case, such as COMPRASPEDIDOSTabla, and still have to find these rows.
        compras(db, "ComprasPedidosTabla", "ComprasPedidos");
        compras(db, "ComprasAlbaranesTabla", "COMPRASALBARAN");
        compras(db, "ComprasFacturaTabla", "ComprasFactura");
        // Receipt numbers are text, so the formulas wrap them in val. Receipt 7 is the only one of
        // 2023: it drops out of 5 to 9 once the year is 2024, leaving 5, 6 and 9. Receipts 6, 7
        // and 9 have a null remittance number, which the ISNULL condition of the portfolio report
        // looks for.
        db.tabla("ACUCARTERATABLA",
              {{"ACUCARTERANUMRECIBO", FieldType::Text, 20}, {"ACUCARTERAEJERCICIO", FieldType::Text, 4},
               {"ACUCARTERABANCO", FieldType::Text, 4}, {"ACUCARTERAFECHARECIBO", FieldType::Date},
               {"ACUCARTERAVENCIMIENTO", FieldType::Date}, {"ACUCARTERACODIGO", FieldType::Text, 4},
               {"ACUCARTERARNUMREMESAS", FieldType::Text, 20}},
              {{"5", "2024", "0001", QDate(2024, 1, 10), QDate(2024, 2, 10), "0001", "3"},
               {"6", "2024", "0002", QDate(2024, 1, 20), QDate(2024, 3, 1), "0002", QVariant()},
               {"7", "2023", "0001", QDate(2023, 5, 5), QDate(2023, 6, 5), "0001", QVariant()},
               {"12", "2024", "0003", QDate(2024, 2, 1), QDate(2024, 2, 20), "0001", "4"},
               {"9", "2024", "0001", QDate(2024, 3, 1), QDate(2024, 4, 1), "0005", QVariant()}});
        // Remittance 3 falls in January and 4 in February. With banks 0001 to 0002 and January
        // dates only receipt 5 is left, since receipt 12 belongs to remittance 4 and bank 0003.
        db.tabla("REMESAS", {{"REMESANUMERO", FieldType::Text, 20}, {"REMESAFECHA", FieldType::Date}},
              {{"3", QDate(2024, 1, 15)}, {"4", QDate(2024, 2, 15)}});
        // The zones show a text comparison: '0000000001' to '9999999999' takes in 0001 and 0002,
        // because their fourth character is greater than 0 or their prefix sorts inside, while A01
        // and Z'1 sort after every digit. Z'1 also carries a quote that must survive as data.
        db.tabla("ClientesTabla", {{"CliCodigo", FieldType::Text, 10}, {"ZonaCodigo", FieldType::Text, 10}},
              {{"0000000001", "0001"}, {"0000000002", "A01"}, {"0000000003", "Z'1"}, {"0000000004", "0002"}});
        // The month is read with Mid at position 4, length 2. "12/05/2026" gives "05" and
        // "02/06/2026" gives "06", while the ISO form "2026-05-01" gives "6-" and is not selected
        // although it is a date in May.
        db.tabla("CONS", {{"FEINICIO", FieldType::Text, 10}},
              {{"12/05/2026"}, {"03/05/2025"}, {"02/06/2026"}, {"2026-05-01"}});
        // What settlements paid: of the first quarter, 0002's (with a row of a
        // settled month back) and 0005's; 0009 is out of the range; 0003
        // settled another period, and 0002 once before up to February.
        db.tabla("LIQUIDACIONESLINEAS",
              {{"LIQLNUMERO", FieldType::Double}, {"LIQLREPRESENTANTE", FieldType::Text, 4},
               {"LIQLDESDE", FieldType::Text, 10}, {"LIQLHASTA", FieldType::Text, 10},
               {"LIQLDOCUMENTO", FieldType::Double}, {"LIQLTIPO", FieldType::Text, 4}},
              {{1, "0002", "01/01/2003", "31/03/2003", 1, "FACT"}, {1, "0002", "01/01/2003", "31/03/2003", 7, "DEVO"},
               {2, "0009", "01/01/2003", "31/03/2003", 2, "FACT"}, {3, "0003", "01/04/2003", "30/06/2003", 3, "FACT"},
               {4, "0005", "01/01/2003", "31/03/2003", 4, "FACT"}, {5, "0002", "01/01/2003", "28/02/2003", 9, "FACT"}});
        // A blank leaving date comes in two forms, the empty text and the bare mask "  /  /", and
        // the labels formula has to accept both. The second A1 row has a real date and C3 is not
        // among the chosen items, so each condition excludes one row.
        db.tabla("clientescyctabla",
              {{"clientescycarticulo", FieldType::Text, 10}, {"clientescycfecbaja", FieldType::Text, 10}},
              {{"A1", ""}, {"B2", "  /  /"}, {"A1", "01/01/2024"}, {"C3", ""}});
        db.cierra();

        const QString carpeta = sesion().CarpetaEmpresa;
        // ASSERT_TRUE needs a function that returns void, and on failure it leaves this lambda
        // only, not SetUp. The QFile is closed when the lambda returns, so the template is
        // complete on disk before a test opens it.
        auto escribe = [&](const char *nombre, const QByteArray &xml) {
            QFile f(carpeta + QLatin1String(nombre));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(xml);
        };
        // Every template table names the database created above, so this text and the name in ruta
        // must stay the same.
        const char *sel = "fichero=\"SELECCION.MDB\"";
        // The series goes into the key because the number alone is ambiguous: the two documents 15
        // are listed as "00/15" and "AB/15".
        escribe("pedidos.rpt", plantilla(QByteArray("><tabla nombre=\"ComprasPedidosTabla\" ") + sel + "/>",
                                         "{ComprasPedidosTabla.ComprasPedidosCanal} &amp; '/' &amp; "
                                         "{ComprasPedidosTabla.ComprasPedidosNumero}"));
        escribe("albaranes.rpt", plantilla(QByteArray("><tabla nombre=\"ComprasAlbaranesTabla\" ") + sel + "/>",
                                           "{ComprasAlbaranesTabla.COMPRASALBARANCanal} &amp; '/' &amp; "
                                           "{ComprasAlbaranesTabla.COMPRASALBARANNumero}"));
        escribe("facturas.rpt", plantilla(QByteArray("><tabla nombre=\"ComprasFacturaTabla\" ") + sel + "/>",
                                          "{ComprasFacturaTabla.ComprasFacturaCanal} &amp; '/' &amp; "
                                          "{ComprasFacturaTabla.ComprasFacturaNumero}"));
        // The receipts are the main table and the remittances hang from them by number. Receipts 6
        // and 9 have no remittance and are still expected in the lists, so the link must keep main
        // rows without a match. Val in the key sorts by number, so 12 would come after 9.
        escribe("recibos.rpt",
                plantilla(QByteArray("principal=\"ACUCARTERATABLA\"><tabla nombre=\"ACUCARTERATABLA\" ") + sel
                              + "/><tabla nombre=\"REMESAS\" " + sel + "/>",
                          "Val({ACUCARTERATABLA.ACUCARTERANUMRECIBO})",
                          "<enlace de=\"ACUCARTERATABLA\" a=\"REMESAS\" campos=\"ACUCARTERARNUMREMESAS=REMESANUMERO\"/>"));
        escribe("consultas.rpt", plantilla(QByteArray("><tabla nombre=\"CONS\" ") + sel + "/>", "{CONS.FEINICIO}"));
        escribe("clientes.rpt", plantilla(QByteArray("><tabla nombre=\"ClientesTabla\" ") + sel + "/>",
                                          "{ClientesTabla.CliCodigo}"));
        // Settlement, document and type together identify a line, so the expected list shows
        // exactly which lines were taken, for example "1-7-DEVO" for the returned document.
        escribe("comisiones.rpt",
                plantilla(QByteArray("><tabla nombre=\"LIQUIDACIONESLINEAS\" ") + sel + "/>",
                          "{LIQUIDACIONESLINEAS.LIQLNUMERO} &amp; '-' &amp; {LIQUIDACIONESLINEAS.LIQLDOCUMENTO} &amp; "
                          "'-' &amp; {LIQUIDACIONESLINEAS.LIQLTIPO}"));
        escribe("conceptos.rpt", plantilla(QByteArray("><tabla nombre=\"clientescyctabla\" ") + sel + "/>",
                                           "{clientescyctabla.clientescycarticulo} &amp; ':' &amp; "
                                           "{clientescyctabla.clientescycfecbaja}"));
    }

    // The rows a template lists under the formula.
    QStringList selecciona(const char *nombre, const QString &formula, QString *error = nullptr)
    {
        QString motivo;
        auto t = report::TrabajoInforme::Abre(sesion().CarpetaEmpresa + QLatin1String(nombre), &motivo);
        if (!t) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and do not
            // compile in a function that returns a list. The test goes on with an empty list.
            ADD_FAILURE() << motivo.toStdString();
            return {};
        }
        // The formula is handed over as it comes, with its closing zero character, so the engine
        // has to cope with that zero.
        t->FijaSeleccion(formula);
        const auto doc = t->Compone(&motivo);
        // The reason is copied before the document is checked, so the caller has it when composing
        // fails.
        if (error)
            *error = motivo;
        // A failed composition gives the single row "ERROR", which keeps it apart from a valid
        // formula that selects nothing and gives an empty list.
        if (!doc)
            return {QStringLiteral("ERROR")};
        QStringList filas;
        // The texts of all pages are joined in page order, so the expected lists do not depend on
        // where a page breaks.
        for (int p = 0; p < doc->NumeroPaginas(); ++p)
            filas << doc->Textos(p);
        return filas;
    }
};

struct Caso {
    const char *que;
    int tipo;
    // Fills in what the user would have chosen. It gets both the shared report parameters and the
    // dialog values because some kinds read from one and some from both, as the receipts of a
    // remittance do with the bank and the two numbers.
    std::function<void(ParametrosInforme &, ValoresLista &)> prepara;
    const char *formula; // nullptr: not compared as text
    const char *plantilla;
    // In the order of the template's key, not of the table: the comparison is of whole lists, so
    // order and duplicates count.
    QStringList filas;
};

// The flag is what switches a kind from numbers to dates. Setting the two pickers alone does not:
// the remittance case below fills them in with the flag off and gets its banks and its dates in
// one formula.
void porFechas(ValoresLista &v, QDate desde, QDate hasta)
{
    v.PorFechas = true;
    v.DTPicker1 = desde;
    v.DTPicker2 = hasta;
}

TEST_F(Seleccion, CadaTipoSeleccionaSusFilas)
{
    // In the customer case with a typed quote, each quote is doubled, so the whole input stays one
    // literal. That literal sorts just after 0000000001, which leaves this customer out and
    // selects only 0000000002. By number, purchases are limited to series 00; by date, every
    // series is listed, hence "AB/15".
    const Caso casos[] = {
        {"pedidos de compra por número", tipo::PedidosCompra,
         [](ParametrosInforme &p, ValoresLista &) { p.DesdePedidos = 12, p.HastaPedidos = 15; },
         "{ComprasPedidosTabla.ComprasPedidosNumero} in 12 to 15 AND {ComprasPedidosTabla.ComprasPedidosCanal} = '00'",
         "pedidos.rpt", {"00/12", "00/15"}},
        {"pedidos de compra por fechas: todas las series", tipo::PedidosCompra,
         [](ParametrosInforme &, ValoresLista &v) { porFechas(v, QDate(2003, 12, 30), QDate(2004, 1, 2)); },
         "{COMPRASPEDIDOSTabla.COMPRASPEDIDOSFecha} in [\"30/12/2003\", \"31/12/2003\", \"01/01/2004\", \"02/01/2004\"]",
         "pedidos.rpt", {"00/12", "00/15", "AB/15"}},
        {"albaranes de compra por número", tipo::AlbaranesCompra,
         [](ParametrosInforme &p, ValoresLista &) { p.DesdeAlbaranes = p.HastaAlbaranes = 125; },
         "{ComprasAlbaranesTabla.COMPRASALBARANNumero} in 125 to 125 AND {ComprasAlbaranesTabla.COMPRASALBARANCanal} = '00'",
         "albaranes.rpt", {"00/125"}},
        {"albaranes de compra por fechas", tipo::AlbaranesCompra,
         [](ParametrosInforme &, ValoresLista &v) { porFechas(v, QDate(2004, 1, 1), QDate(2004, 1, 3)); }, nullptr,
         "albaranes.rpt", {"00/15", "00/16", "AB/15"}},
        {"facturas de compra por fechas", tipo::FacturasCompra,
         [](ParametrosInforme &, ValoresLista &v) { porFechas(v, QDate(2003, 12, 30), QDate(2004, 1, 2)); },
         "{ComprasFacturaTabla.COMPRASFacturaFecha} in [\"30/12/2003\", \"31/12/2003\", \"01/01/2004\", \"02/01/2004\"]",
         "facturas.rpt", {"00/12", "00/15", "AB/15"}},
        {"facturas de compra por número", tipo::FacturasCompra,
         [](ParametrosInforme &p, ValoresLista &) { p.DesdeFacturas = 11, p.HastaFacturas = 12; }, nullptr,
         "facturas.rpt", {"00/11", "00/12"}},
        {"remesa bancaria", tipo::Remesa,
         [](ParametrosInforme &, ValoresLista &v) {
             // The bank range filters the receipt and the date range filters the linked
             // remittance, so both tables take part in the selection.
             v.Text1 = "0001", v.Text2 = "0002", v.DTPicker1 = QDate(2024, 1, 1), v.DTPicker2 = QDate(2024, 1, 31);
         },
         "{ACUCARTERATABLA.ACUCARTERABANCO} in '0001' to '0002' AND {REMESAS.REMESAFECHA} in DateTime (2024,01,01) to "
         "DateTime (2024,01,31)",
         "recibos.rpt", {"5"}},
        {"recibos por número", tipo::Recibos, [](ParametrosInforme &, ValoresLista &v) { v.Text1 = "5", v.Text2 = "9"; },
         "val({ACUCARTERATABLA.ACUCARTERANUMRECIBO}) in 5 to 9 AND {ACUCARTERATABLA.ACUCARTERAEJERCICIO} ='2024'",
         "recibos.rpt", {"5", "6", "9"}},
        {"recibos: lo tecleado entra como número", tipo::Recibos,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = "5' or 'x'='x", v.Text2 = "6abc"; },
         "val({ACUCARTERATABLA.ACUCARTERANUMRECIBO}) in 5 to 6 AND {ACUCARTERATABLA.ACUCARTERAEJERCICIO} ='2024'",
         "recibos.rpt", {"5", "6"}},
        {"recibos por fechas", tipo::Recibos,
         [](ParametrosInforme &, ValoresLista &v) { porFechas(v, QDate(2024, 1, 1), QDate(2024, 1, 31)); },
         "{ACUCARTERATABLA.ACUCARTERAFECHARECIBO} in DateTime (2024,01,01) to DateTime (2024,01,31)", "recibos.rpt",
         {"5", "6"}},
        {"recibos de una remesa", tipo::RecibosRemesa,
         [](ParametrosInforme &p, ValoresLista &v) { v.Text1 = "3", v.Text2 = "4", p.BancoSeleccionado = "0001"; },
         "val({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) in 3 to 4 AND {ACUCARTERATABLA.ACUCARTERABANCO}='0001'",
         "recibos.rpt", {"5"}},
        {"recibos de remesa sin banco elegido", tipo::RecibosRemesa,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = "3", v.Text2 = "4"; },
         "val({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) in 3 to 4 AND {ACUCARTERATABLA.ACUCARTERABANCO}=''",
         "recibos.rpt", {}},
        {"clientes, códigos sin blancos", tipo::Clientes,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = " 0000000002 ", v.Text2 = "0000000003  "; },
         "{ClientesTabla.CliCodigo} in '0000000002' to '0000000003'", "clientes.rpt", {"0000000002", "0000000003"}},
        {"clientes: una comilla tecleada no cambia la fórmula", tipo::Clientes,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = "0000000001' or '1'='1", v.Text2 = "0000000002"; },
         "{ClientesTabla.CliCodigo} in '0000000001'' or ''1''=''1' to '0000000002'", "clientes.rpt", {"0000000002"}},
        {"consultas de un mes de cualquier año", tipo::ResumenSat,
         [](ParametrosInforme &, ValoresLista &v) { v.Combo2 = " 05 "; }, "Mid ({CONS.FEINICIO},4,2) = \"05\"",
         "consultas.rpt", {"03/05/2025", "12/05/2026"}},
        {"consultas: un mes fuera de la lista no selecciona nada", tipo::ResumenSat,
         [](ParametrosInforme &, ValoresLista &v) { v.Combo2 = "0\" or \"1"; }, "Mid ({CONS.FEINICIO},4,2) = \"\"",
         "consultas.rpt", {}},
        {"mantenimiento: zonas comparadas como texto", tipo::Mantenimiento,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = "0000000001", v.Text2 = "9999999999"; },
         "{ClientesTabla.ZonaCodigo} in '0000000001' to '9999999999'", "clientes.rpt", {"0000000001", "0000000004"}},
        {"mantenimiento: una comilla en la zona es un dato", tipo::Mantenimiento,
         [](ParametrosInforme &, ValoresLista &v) { v.Text1 = " Z'1", v.Text2 = "Z'1 "; },
         "{ClientesTabla.ZonaCodigo} in 'Z''1' to 'Z''1'", "clientes.rpt", {"0000000003"}},
        {"recibos en cartera sin remesa", tipo::RecibosCartera,
         [](ParametrosInforme &, ValoresLista &v) {
             // Receipts 6 and 12 fall due in these months, 12 on 20 February and 6 on 1 March.
             // Receipt 12 already has a remittance, so only 6 remains.
             v.Text1 = "0001", v.Text2 = "0002", v.DTPicker1 = QDate(2024, 2, 1), v.DTPicker2 = QDate(2024, 3, 31);
         },
         "{ACUCARTERATABLA.ACUCARTERAVENCIMIENTO} in DateTime(2024,02,01,00,00,00) to DateTime (2024,03,31,00,00,00) and  "
         "{ACUCARTERATABLA.ACUCARTERACODIGO} in '0001' to '0002' AND ISNULL({ACUCARTERATABLA.ACUCARTERARNUMREMESAS}) = True",
         "recibos.rpt", {"6"}},
        {"liquidación de comisiones", tipo::Comisiones,
         [](ParametrosInforme &, ValoresLista &v) {
             // The period is matched as two exact texts, not as a range, so the settlement of 0002
             // up to 28/02/2003 stays out. The representatives are compared as numbers: "0002" and
             // "0005" become 2 to 5, which leaves out 0009.
             v.Text1 = "0002", v.Text2 = "0005", v.DTPicker1 = QDate(2003, 1, 1), v.DTPicker2 = QDate(2003, 3, 31);
         },
         "{LIQUIDACIONESLINEAS.LIQLDESDE} = '01/01/2003' and {LIQUIDACIONESLINEAS.LIQLHASTA} = '31/03/2003' and "
         "val({LIQUIDACIONESLINEAS.LIQLREPRESENTANTE}) in 2 to 5",
         "comisiones.rpt", {"1-1-FACT", "1-7-DEVO", "4-4-FACT"}},
        {"etiquetas por concepto", tipo::EtiquetasClientes,
         [](ParametrosInforme &p, ValoresLista &) {
             // This kind takes a ready-made condition from the parameters instead of building one
             // from the dialog values. The row A1 with 01/01/2024 is excluded by the date part.
             p.SeleccionConceptos = "{clientescyctabla.clientescycarticulo} in [\"A1\", \"B2\"] and "
                                    "{clientescyctabla.clientescycfecbaja} in [\"\", \"  /  /\"]";
         },
         nullptr, "conceptos.rpt", {"A1:", "B2:  /  /"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        ParametrosInforme &p = report::parametrosInforme();
        // The parameters are shared and p is a reference to them, so without this reset the
        // numbers, bank or concepts of one case would leak into the next.
        p = ParametrosInforme{};
        p.InformeTipo = c.tipo;
        ValoresLista v;
        // Cases that do not choose dates still run with valid ones.
        v.DTPicker1 = v.DTPicker2 = QDate(2024, 1, 1);
        c.prepara(p, v);
        int pasada = 0;
        // The "00" is the series that appears in the formulas by number. pasada is passed as a
        // variable because the call can change it; 0 is the ordinary run, and the last test covers
        // 1.
        EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
        // This has to be an ASSERT, since the next line removes one character and needs a text
        // that is not empty. A failure here ends the whole test, so the later cases do not run.
        ASSERT_TRUE(p.FormulaSeleccion.endsWith(QChar(0)));
        const QString formula = p.FormulaSeleccion.chopped(1);
        if (c.formula) {
            EXPECT_EQ(formula, QString::fromUtf8(c.formula));
        }
        QString error;
        // The rows are selected with the full formula, closing zero included, and not with the
        // shortened copy used for the text comparison. For cases without a text this is the only
        // check of the result.
        EXPECT_EQ(selecciona(c.plantilla, p.FormulaSeleccion, &error), c.filas) << error.toStdString();
    }
}

TEST_F(Seleccion, LoQueCambiaEnLosParametros)
{
    ParametrosInforme &p = report::parametrosInforme();
    ValoresLista v;
    int pasada = 0;
    p.InformeTipo = tipo::RecibosRemesa;
    p.BancoSeleccionado = QStringLiteral("0001");
    EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
    // Building the formula uses up the chosen bank. A second run without choosing again would
    // compare with '' and select nothing, as the case without a bank shows.
    EXPECT_TRUE(p.BancoSeleccionado.isEmpty());

    p.InformeTipo = tipo::Comisiones;
    p.InformeTitulo = QStringLiteral("Otro título");
    v.Text1 = QStringLiteral("1");
    v.Text2 = QStringLiteral("2");
    EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
    // The kind sets its own title over whatever was there before.
    EXPECT_EQ(p.InformeTitulo, QStringLiteral("Liquidación de comisiones"));

    // The report kinds printed from their own copies, and plain listings, select nothing.
    for (int tipo : {tipo::Facturas, tipo::Albaranes, tipo::Pedidos, tipo::Presupuestos, tipo::EtiquetasEnvio,
                     tipo::Listado}) {
        p.InformeTipo = tipo;
        // A leftover formula is planted so that the check proves it is wiped. These kinds end with
        // a truly empty text, without even the closing zero that the other kinds carry.
        p.FormulaSeleccion = QStringLiteral("resto");
        EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
        EXPECT_TRUE(p.FormulaSeleccion.isEmpty()) << tipo;
    }
    // Without ticked items the labels keep only the closing zero: every label prints.
    p.InformeTipo = tipo::EtiquetasClientes;
    p.SeleccionConceptos.clear();
    EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
    EXPECT_EQ(p.FormulaSeleccion, QString(QChar(0)));
    // A formula made of the zero alone must not filter: all four rows of the table are listed,
    // including the one with a leaving date and the unticked C3.
    EXPECT_EQ(selecciona("conceptos.rpt", p.FormulaSeleccion).size(), 4);
}

TEST_F(Seleccion, UnRangoDeComisionesQueNoEsNumeroSeExplica)
{
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Comisiones;
    ValoresLista v;
    // Neither text starts with a digit, unlike "6abc" in the receipts case, which still gives 6.
    // Here the lower bound comes out empty and the upper one as 0.
    v.Text1 = QStringLiteral("abc");
    v.Text2 = QStringLiteral("xyz");
    int pasada = 0;
    EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
    // Only the end is compared, because the period in front of it comes from pickers this test
    // does not set.
    EXPECT_TRUE(p.FormulaSeleccion.endsWith(QStringLiteral("val({LIQUIDACIONESLINEAS.LIQLREPRESENTANTE}) in  to 0") +
                                            QChar(0)));
    QString error;
    // With no lower bound the formula cannot be read, so composing fails instead of listing
    // nothing, and the message has to tell the position.
    EXPECT_EQ(selecciona("comisiones.rpt", p.FormulaSeleccion, &error), QStringList{QStringLiteral("ERROR")});
    EXPECT_TRUE(error.contains(QStringLiteral("Posición"))) << error.toStdString();
}

TEST_F(Seleccion, ListaDeFechas)
{
    // The caller passes the start of the formula with its opening bracket, and the function adds
    // the quoted dates and closes the list. Both ends are included, so equal dates give one entry.
    const QString uno = ListaDeFechas(QStringLiteral("{T.f} in ["), QDate(2024, 2, 29), QDate(2024, 2, 29));
    EXPECT_EQ(uno, QStringLiteral("{T.f} in [\"29/02/2024\"]"));
    // The last date before the first: the first and the 365 days after it.
    const QString vuelta = ListaDeFechas(QStringLiteral("["), QDate(2024, 3, 1), QDate(2024, 2, 29));
    // Each date has two quotes, so this counts 366 dates: the first one plus 365 more. From
    // 01/03/2024 that ends on 01/03/2025, as the leap day is already past.
    EXPECT_EQ(vuelta.count(u'"'), 2 * 366);
    EXPECT_TRUE(vuelta.startsWith(QStringLiteral("[\"01/03/2024\", \"02/03/2024\"")));
    EXPECT_TRUE(vuelta.endsWith(QStringLiteral("\"01/03/2025\"]")));
}

TEST_F(Seleccion, LosRecibosDeLaFacturaRecienImpresa)
{
    // The last argument is the receipt number that the expected formula repeats. Invoice 58 is
    // created without one and 99 is not created at all, and both must give the same result.
    factura(57, "00", "12/03/2024", {{"A", "Uno", 1, 10, 21}, {"B", "Dos", 1, 5, 21}}, QStringLiteral("0000000007"),
            7001);
    factura(58, "00", "12/03/2024", {{"A", "Sin recibo", 1, 10, 21}});
    ParametrosInforme &p = report::parametrosInforme();
    p.InformeTipo = tipo::Recibos;
    const struct {
        const char *factura;
        QString formula;
    } casos[] = {
        {"57", QStringLiteral("val({ACUCARTERATABLA.ACUCARTERANUMRECIBO}) in 7001 to 7001")},
        {"58", QString()},
        {"99", QString()},
    };
    for (const auto &c : casos) {
        ValoresLista v;
        v.Text1 = QString::fromLatin1(c.factura);
        // With a pending pass, Text1 is taken as an invoice number and the formula is built from
        // the receipt of that invoice: 57 leads to 7001 to 7001, with no condition on the year.
        int pasada = 1;
        EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
        EXPECT_EQ(p.FormulaSeleccion, c.formula + QChar(0)) << c.factura;
        // The pass is spent even when no receipt was found, so the next call works as an ordinary
        // one.
        EXPECT_EQ(pasada, 0);
    }
    // In date mode the receipts go by date and the pass stays pending.
    ValoresLista v;
    porFechas(v, QDate(2024, 3, 1), QDate(2024, 3, 31));
    int pasada = 1;
    EstableceSeleccion(nullptr, v, QStringLiteral("00"), pasada);
    EXPECT_TRUE(p.FormulaSeleccion.startsWith(QStringLiteral("{ACUCARTERATABLA.ACUCARTERAFECHARECIBO}")));
    // Dates take precedence over the pending pass, and only the call that looks up the invoice
    // resets it.
    EXPECT_EQ(pasada, 1);
}

} // namespace
} // namespace torvex::reports::test
