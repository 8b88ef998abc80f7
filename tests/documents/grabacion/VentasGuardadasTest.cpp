// What each sales kind stores of the document typed in: header, lines,
// extended line data, the customer's own prices and the commission rows,
// field by field against the document's boxes and cells.

#include "documents/grabacion/GrabacionDePrueba.h"
#include "documents/grabacion/TicketCaja.h"
#include "documents/stock/HuellaDocumento.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace torvex;
using namespace torvex::documents;
using namespace torvex::test;

namespace {

// Not written: a text or date field of a new record holds nothing (a number
// its default 0).
const QVariant kSinValor;

// Every header box, both lines full, a customer account, a transfer bank.
struct DocumentoCompleto : Grabacion {
    // As a member it is built after the Grabacion base and before the constructor body runs, and
    // it is destroyed before that base.
    Pasos pasos;

    // The order matters: the company rows that the boxes refer to go in first, then the boxes and
    // the cells of row 1, and the calculation comes last. Saving is left to the caller, so a test
    // can still change the document beforehand.
    explicit DocumentoCompleto(const char *tipo) : Grabacion(tipo)
    {
        carteraEnContado();
        session::estado().TipoPrecioCoste = "01";
        // The cost of 0.3 comes back at the far end of the save, as COMIPRECIOCOSTE in the
        // commission row.
        Articulo({{"ArtCodigo", "TORNILLO"}, {"Descripcion", "Tornillo 8 mm"}, {"MedioCoste", 0.3}});
        // The account number is the one typed with blanks in Combo1. The header is expected to
        // hold this row's parts: ENTIDAD 2100, SUCURSAL 0001, DIGITO 45 and CC 1234567890. Change
        // either side alone and the two no longer meet.
        fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000042"}, {"CLIBANCOSCUENTA", "1234567890"},
                                     {"CLIBANCOSENTIDAD", "2100"}, {"CLIBANCOSSUCURSAL", "0001"},
                                     {"CLIBANCOSDIGITO", "45"}, {"CLIBANCOSBANCO", "Caja Sur"}});
        // The transfer bank that Combo2 names by its leading code 0003. An invoice's
        // CampoLibreTexto1 is expected to join the four parts with spaces, "0049 1500 12
        // 9876543210", so the text comes from this row and not from the box.
        fila(data::RsENTIDAD, {{"ENTCODIGO", "0003"}, {"ENTDESCRI", "Banco Norte"}, {"ENTENTIDAD", "0049"},
                               {"ENTSUCURSAL", "1500"}, {"ENTDIGCONT", "12"}, {"ENTCUENTA", "9876543210"}});
        // The blanks around some values are deliberate: they show whether a field is stored
        // trimmed, as " Transportes Sur " is expected to be.
        const std::pair<const char *, const char *> cajas[] = {
            {"cText75", "SU-889"},  {"cText71", "Mayor 1"},      {"cText2", "46001"},       {"cText70", "Valencia"},
            {"cText6", "Ana Ruiz"}, {"CText125", " Transportes Sur "}, {"Text15", "30"},     {"Text16", "15"},
            {"Text17", "5"},        {"Text19", "20"},            {"Combo1", " 1234567890 "}, {"Combo2", "0003-Banco Norte-9876543210"},
            {"cTextCaja", "0002"},  {"TextCierre", "14"},        {"TextArqueo", "7"},
        };
        for (const auto &[caja, valor] : cajas)
            FijaCaja(d, caja, QString::fromUtf8(valor));
        // In column order these are the street, postal code, town, carriage terms and
        // CampoLibreTexto2. The padded ones separate the kinds: an order keeps the blanks, while
        // the other kinds store the text trimmed.
        const char *envio[] = {" Calle Sur 5 ", "46002", " Burjassot ", "Debidos", " Almacén Sur "};
        for (int col = 0; col < 5; ++col)
            m.FijaEnvio(col, envio[col]);
        // Without this option an invoice stores an empty bank text even with a bank chosen in
        // Combo2; the header conversion cases check that side.
        d.OpcionTransferencia = 1;
        // Together with the letter B this makes an invoice or return write the customer's price
        // rows, with the price in Tar2 and 0 in Tar1 and Tar3.
        d.TarifaPropiaCliente = 1;
        d.TarifaCliente = "B";
        // Expected back as DocuViene on the stored lines of each kind except the quote, which
        // keeps 0.
        d.NumeroDocumentoOrigen = 12;
        // Only row 1 gets these cells; row 3 stays plain, so one save covers both a full line and
        // a bare one. The green-dot rate of 0,05 over ten units is the 0,50 fee that the
        // commission check subtracts.
        const std::pair<int, const char *> celdas[] = {
            {C::Descuento, "5"},         {C::Irpf, "0"},       {C::Comision, "5"},
            {C::TasaPuntoVerde, "0,05"}, {C::Proveedor, " 0000000050 "}, {C::NumeroSerie, " SN-7 "},
            {C::Garantia, "15/07/2026"}, {C::Inicio, "01/06/2026"}, {C::Fin, "30/06/2026"},
            {C::Largo, "1,5"},           {C::Ancho, "2"},      {C::Grueso, "3"},   {C::Piezas, "4"},
        };
        for (const auto &[col, texto] : celdas)
            FijaTextoCelda(d, 1, col, texto);
        // Has to follow the cells: the tests read their expected amounts from the calculated boxes
        // and cells, and the save stores those same figures.
        CalculaTodas(d);
    }

    // The numeric value of a box, label or cell as the document shows it.
    double n(const QString &control) const { return Numero(TextoCaja(d, control)); }
    double ln(int f, int col) const { return Numero(TextoCelda(d, f, col)); }
};

// The recordset must already stand on the row to check, since nothing is sought here. The type of
// each expected value picks the comparison, so numbers are written as 1.0 and not 1: an int would
// be compared as text. Mismatches do not stop the loop, so one run reports every wrong field.
void comparaRegistro(dao::Recordset &rs, const QString &prefijo, const std::map<QString, QVariant> &esperado)
{
    for (const auto &[sufijo, valor] : esperado) {
        const QVariant v = rs.value(prefijo + sufijo);
        // An invalid QVariant demands a null field. An expected "" is looser: it is compared as
        // text, and a null field also reads as empty text.
        if (!valor.isValid())
            EXPECT_TRUE(v.isNull()) << (prefijo + sufijo).toStdString() << " holds " << v.toString().toStdString();
        else if (valor.typeId() == QMetaType::Double)
            EXPECT_NEAR(v.toDouble(), valor.toDouble(), 1e-9) << (prefijo + sufijo).toStdString();
        else if (valor.typeId() == QMetaType::QDate)
            EXPECT_EQ(v.toDate(), valor.toDate()) << (prefijo + sufijo).toStdString();
        else
            EXPECT_EQ(v.toString(), valor.toString()) << (prefijo + sufijo).toStdString();
    }
}

} // namespace

// Each kind is saved once and then followed through the tables it writes: header, lines, extended
// data, customer prices and commissions. Most expected figures are read back from the document
// after the save, so the test holds what is stored against what is shown.
TEST(VentasGuardadas, CadaTipoGuardaLoQueMuestraElDocumento)
{
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT", "DEVO"}) {
        SCOPED_TRACE(tipo);
        // A new company for each kind, so the numbering starts again and every document is sought
        // under number 1.
        DocumentoCompleto t(tipo);
        const ClaseVentas *k = ClaseVentasDe(tipo);
        // These flags go by the class's kind and not by the loop's: a return shares the invoice
        // class, so `factura` is true for "DEVO" too. Where the two differ, as in NumeroAsiento,
        // the loop's `tipo` is asked as well.
        const bool factura = k->tipo == "FACT", albaran = k->tipo == "ALBA", pedido = k->tipo == "PEDI";
        // Used for the memo text only, which invoices and orders trim. The delivery address
        // follows another rule, where orders alone keep the blanks, so the two conditions cannot
        // be merged.
        const bool recorta = factura || pedido;
        // A refused save ends the whole test, not just this kind, because the checks below would
        // have no row to read. The messages shown during the save go into the failure text.
        ASSERT_TRUE(GrabarDocumento(t.d)) << t.guion.Mensajes().join("|").toStdString();

        // ---- Header
        std::map<QString, QVariant> cab = {
            {"Numero", 1.0}, {"Fecha", "15/06/2026"}, {"Numcli", "0000000042"}, {"Canal", "00"},
            {"Telefonocli", "961000001"}, {"Nombrecli", "Ferretería Sol"}, {"Domiciliocli", "Mayor 1"},
            {"NifCliente", "B12345678"}, {"Cpostalcli", "46001"}, {"Loccli", "Valencia"}, {"Numrepre", "0101"},
            {"Nombrerepre", "Ana Ruiz"}, {"Numfpago", "0001"}, {"Nombrefpago", "Contado"}, {"Numerosudocu", "SU-889"},
            {"NumeroAsiento", !factura ? kSinValor : QString(tipo) == "DEVO" ? "0000032" : "0000031"},
            {"CodigoCaja", factura || albaran ? QVariant("0002") : kSinValor},
            {"NumeroAperturaCierre", factura || albaran ? 14.0 : 0.0},
            {"NumeroArqueo", factura || albaran ? 7.0 : 0.0},
            {"CodigoTransportista", "0000000070"}, {"DescriTransportista", "Transportes Sur"},
            {"DireccionEnvio", pedido ? " Calle Sur 5 " : "Calle Sur 5"},
            {"CodigoPosEnvio", "46002"}, {"LocalidadEnvio", pedido ? " Burjassot " : "Burjassot"},
            {"TipPortesEnvio", "Debidos"},
            {"CampoLibreTexto2", pedido ? QString::fromUtf8(" Almacén Sur ") : QString::fromUtf8("Almacén Sur")},
            {"BANCO", "1234567890"}, {"NUMPLAZOS", 2.0}, {"DIASENTPAGOS", 30.0}, {"DIASDESDEFACT", 15.0},
            {"DIAPRIMERPAGO", 5.0}, {"DIASEGUNDOPAGO", 20.0},
            {"CampoLibreMemo1", recorta ? "Entregar por la mañana" : "  Entregar por la mañana  "},
            {"CampoLibreDouble1", 3.0},
            {"CampoLibreTexto1", factura ? QVariant("0049 1500 12 9876543210") : kSinValor},
            {"ENTIDAD", "2100"}, {"SUCURSAL", "0001"}, {"DIGITO", "45"}, {"CC", "1234567890"},
            {"NumeroRecibo", kSinValor}, {"NumeroAsientoDos", kSinValor}, {"CampoLibreDouble2", 0.0},
        };
        // Labels count the VAT classes from 0 and columns from 1, so the base label of class 0 is
        // checked against Bases1 and that of class 2 against Bases3.
        for (int i = 0; i < 3; ++i) {
            const RotulosClaseIva &r = RotulosClase(i);
            const QString c = QString::number(i + 1);
            for (const auto &[sufijo, rotulo] : {std::pair{"Tipo", r.tipo}, std::pair{"Bases", r.base},
                                                 std::pair{"Porcuotas", r.porIva}, std::pair{"Cuotas", r.cuota},
                                                 std::pair{"PorRequiv", r.porRecargo}, std::pair{"Recequiv", r.recargo},
                                                 std::pair{"Retirpf", r.irpf}})
                cab[sufijo + c] = t.n(rotulo);
        }
        // The suffixes without a number are the document's totals: Retirpf is the whole
        // withholding, beside Retirpf1 to Retirpf3 added above for the classes.
        for (const auto &[sufijo, caja] : {std::pair{"Suma", "cText64"}, std::pair{"Descuentos", "cText65"},
                                           std::pair{"GastosFinancieros", "CText123"},
                                           std::pair{"GastosFinancierosimp", "CText124"}, std::pair{"Iva", "cText1"},
                                           std::pair{"Retirpf", "cText66"}, std::pair{"Total", "cText69"},
                                           std::pair{"Descuetocomer", "Text1"}})
            cab[sufijo] = t.n(caja);
        // Expected and stored figures come from the same document, so two zeros would agree and
        // prove nothing; this makes sure there was an amount to store.
        EXPECT_NE(cab["Total"].toDouble(), 0);
        dao::Recordset &h = **k->cabecera;
        // Seek works on the current index, so the index has to be set first, and the key values
        // follow its order: number, then series.
        h.setIndex(k->indiceCabecera);
        h.Seek("=", {1.0, "00"});
        ASSERT_FALSE(h.noMatch());
        comparaRegistro(h, k->prefijo, cab);
        EXPECT_EQ(TextoCaja(t.d, "cLabel108"), "0") << "an empty class shows the 0 it stored";

        // ---- Lines: row 1 full, row 3 plain; no line 2.
        dao::Recordset &l = **k->lineas;
        l.setIndex(k->indiceLineas);
        // Row 2 is asked for on purpose. It must be missing while row 3 is found under 3, which
        // shows that lines keep their grid row as their number and are not closed up over a gap.
        for (int f : {1, 2, 3}) {
            SCOPED_TRACE(f);
            l.Seek("=", {1.0, double(f), "00"});
            ASSERT_EQ(l.noMatch(), f == 2);
            if (f == 2)
                continue;
            // Start and end dates reach the table on invoices and delivery notes only; on quotes
            // and orders the fields must stay null although row 1 has both dates typed.
            const bool fechas = factura || albaran;
            std::map<QString, QVariant> lin = {
                {"Numero", 1.0}, {"Linea", double(f)}, {"Canal", "00"}, {"CodArticulo", TextoCelda(t.d, f, C::Articulo)},
                {"DesArticulo", TextoCelda(t.d, f, C::Descripcion)}, {"DetalleArticulo", f == 1 ? "Acero" : ""},
                {"Almacen", "000" + QString::number(f == 1 ? 1 : 2)},
                {"cuentaventas1", f == 1 ? 70000001.0 : 0.0},
                {"Inicio", fechas && f == 1 ? QVariant(QDate(2026, 6, 1)) : kSinValor},
                {"Fin", fechas && f == 1 ? QVariant(QDate(2026, 6, 30)) : kSinValor},
                {"DocuViene", k->tipo == "PRES" ? 0.0 : 12.0}, {"DocuVa", factura ? 77.0 : 0.0},
                {"Servido", kSinValor}, {"UnidadesReales", 0.0},
            };
            // The free-number columns take the second discount and the measures, so the 1,5 typed
            // in Largo is looked for in LibreNumero2 and the 4 of Piezas in LibreNumero5.
            for (const auto &[sufijo, col] :
                 {std::pair{"Cantidad", C::Cantidad}, std::pair{"Precio", C::Precio}, std::pair{"Descuento", C::Descuento},
                  std::pair{"Iva", C::Iva}, std::pair{"Irpf", C::Irpf}, std::pair{"Importe", C::Importe},
                  std::pair{"CuotaDesc", C::CuotaDesc}, std::pair{"CuotaIVA", C::CuotaIVA},
                  std::pair{"CuotaIRPF", C::CuotaIRPF}, std::pair{"CuotaRecar", C::CuotaRecar},
                  std::pair{"RegIva", C::RegIva}, std::pair{"PorcenRecar", C::PorcenRecar},
                  std::pair{"TasaPuntoVerde", C::TasaPuntoVerde}, std::pair{"LibreNumero1", C::Descuento2},
                  std::pair{"LibreNumero2", C::Largo}, std::pair{"LibreNumero3", C::Ancho},
                  std::pair{"LibreNumero4", C::Grueso}, std::pair{"LibreNumero5", C::Piezas}})
                lin[sufijo] = t.ln(f, col);
            EXPECT_NE(lin["Importe"].toDouble(), 0);
            comparaRegistro(l, k->prefijoLineas, lin);
        }

        // ---- Extended data: the line with a serial number, and every order line.
        EXPECT_EQ(filas(data::BaseCaducidades, "extendido"), pedido ? 2 : 1);
        data::Rsextendido->setIndex("extendidoINDICE");
        // The table is shared by the kinds, so the class's own code closes the key after number,
        // line and series.
        data::Rsextendido->Seek("=", {1.0, 1.0, "00", k->codigoExtendido});
        ASSERT_FALSE(data::Rsextendido->noMatch());
        // No prefix, because these column names are given whole. Supplier and serial number were
        // typed with blanks around them and must be stored without. The warranty date is compared
        // as text, unlike the Inicio and Fin dates of the lines.
        comparaRegistro(*data::Rsextendido, "",
                        {{"articuloex", "TORNILLO"}, {"proveedorex", "0000000050"}, {"serieex", "SN-7"},
                         {"cadudidadex", "15/07/2026"}, {"extendocumento", k->codigoExtendido}, {"ALMFAX", kSinValor}});

        // ---- The customer's own prices: invoices and returns only, in column "B".
        EXPECT_EQ(filas(data::BaseClientes, "TarifasCliente"), factura ? 2 : 0);
        if (factura) {
            data::RsTarifasCliente->setIndex("TariIndice");
            // Two rows are stored, one for each line's article, and only that of row 1 is read.
            // Its 0.5 must stand in Tar2, the column of tariff B.
            data::RsTarifasCliente->Seek("=", {"0000000042", "TORNILLO"});
            ASSERT_FALSE(data::RsTarifasCliente->noMatch());
            comparaRegistro(*data::RsTarifasCliente, "Tari",
                            {{"DesArticul", "Tornillo 8 mm"}, {"Tar1", 0.0}, {"Tar2", 0.5}, {"Tar3", 0.0}});
        }

        // ---- Commission rows: the line with a rate only.
        EXPECT_EQ(filas(data::BaseComisiones, "COMISIONESTAB"), 1);
        data::RsCOMISIONESTAB->setIndex("COMIREPINDICE");
        // The key carries the loop's `tipo` and not the class's, so a return's commission is filed
        // as "DEVO" although its header and lines go where an invoice's do.
        data::RsCOMISIONESTAB->Seek("=", {1.0, "TORNILLO", 1.0, tipo, "00"});
        ASSERT_FALSE(data::RsCOMISIONESTAB->noMatch());
        // The line's 5,25 is ten units at 0,50, that is 5,00, less its 5 % discount of 0,25, plus
        // the green-dot fee of 0,50.
        comparaRegistro(*data::RsCOMISIONESTAB, "",
                        {{"COMIREPRESENTANTE", "0101"}, {"COMICOMISION", 5.0}, {"COMIIMPCOMISION", t.ln(1, C::ImporteComision)},
                         {"COMILIQUIDADO", "0"}, {"COMIFECHALIQUID", "15/06/2026"},
                         // What the commission is worked out on: the line's share of
                         // its class's base less the green-dot fee 0,50. It is alone
                         // in the 21 % class, whose base is its 5,25 less what the
                         // document's discount of 0,57 leaves once the 10 % class
                         // took its 0,10: 4,78, so 4,28.
                         {"COMIPRECIOVENTA", 4.28}, {"COMIPRECIOCOSTE", 0.3}, {"COMIUNIDADCOSTE", 10.0},
                         {"COMICODCLIENTE", "0000000042"}, {"COMINOMCLIENTE", "Ferretería Sol"},
                         {"COMISIONESDOCUMENTO", tipo}, {"COMICANAL", "00"}});
    }
}

TEST(VentasGuardadas, ConversionesDeLaCabecera)
{
    // Each case saves the document once with "7" in the box, then again with
    // the text: a value that is not assigned keeps the 7 stored before.
    struct Caso {
        const char *nombre;
        // Must be one of the four kinds the loop below goes through; a case of another kind would
        // never run, and nothing would report it.
        const char *tipo;
        const char *caja;
        const char *texto;
        // Applies to the second save only; the first is always made with 0.
        double transferencia;
        std::map<QString, QVariant> guardado; // by suffix
        const char *muestra;                 // the box afterwards
        const char *primero = "7";           // the box at the first save
    };
    // The same text can be read differently by each kind: "3 plazos" gives an invoice 3, while a
    // delivery note assigns nothing and keeps its 7. The last case needs a real account as its
    // first value, so that ENTIDAD and CC are filled and can be seen to survive when the account
    // is emptied.
    const Caso casos[] = {
        {"una clase vacia guarda 0 y lo muestra", "FACT", "cLabel94", "", 0, {{"Bases3", 0.0}}, "0"},
        {"un blanco en una clase no es vacio", "FACT", "cLabel94", " ", 0, {{"Bases3", 7.0}}, " "},
        {"separadores de miles y decimales", "ALBA", "cLabel94", "1.234,56", 0, {{"Bases3", 1234.56}}, "1.234,56"},
        {"un total en blanco guarda 0 y lo muestra", "PRES", "cText64", "   ", 0, {{"Suma", 0.0}}, "0"},
        {"plazos de una factura por su numero inicial", "FACT", "Text14", "3 plazos", 0, {{"NUMPLAZOS", 3.0}}, "3 plazos"},
        {"plazos de un albaran no numericos", "ALBA", "Text14", "3 plazos", 0, {{"NUMPLAZOS", 7.0}}, "3 plazos"},
        {"plazos vacios de una factura", "FACT", "Text14", "", 0, {{"NUMPLAZOS", 0.0}}, ""},
        {"plazos vacios de un pedido", "PEDI", "Text14", "", 0, {{"NUMPLAZOS", 7.0}}, ""},
        {"caja de cierre no numerica", "FACT", "TextCierre", "cierre", 0, {{"NumeroAperturaCierre", 7.0}}, "cierre"},
        {"sin transferencia no hay banco", "FACT", "Combo2", "0003-Banco Norte-9876543210", 0, {{"CampoLibreTexto1", ""}},
         "0003-Banco Norte-9876543210"},
        {"transferencia a un banco desconocido", "FACT", "Combo2", "0009-Otro", 1, {{"CampoLibreTexto1", "7"}}, "0009-Otro"},
        {"transferencia al banco elegido", "FACT", "Combo2", " 0003-Banco Norte-9876543210", 1,
         {{"CampoLibreTexto1", "0049 1500 12 9876543210"}}, " 0003-Banco Norte-9876543210"},
        {"sin cuenta del cliente", "ALBA", "Combo1", "", 0, {{"BANCO", ""}, {"ENTIDAD", "2100"}, {"CC", "1234567890"}}, "",
         "1234567890"},
    };
    // The totals panel and the summary show the record's figures, never
    // typed: a case on one of them writes the figure with its text.
    const auto escribe = [](Documento &d, const char *caja, const QString &texto) {
        using T = TotalesRegistro;
        // Walks the document totals by member pointer until one belongs to the named box. A box
        // that matches no total is tried against the class figures, and one that matches neither
        // is set as a plain box.
        for (Importe T::*campo : {&T::suma, &T::descuento, &T::iva, &T::irpf, &T::gastos, &T::total})
            if (CajaDe(campo) == QLatin1String(caja)) {
                MuestraTotal(d, campo, Importe::Redondea(texto.trimmed().toDouble()), texto);
                return;
            }
        using R = ResumenClase;
        // The cases on cLabel94 are expected in Bases3, so they end here with class index 2 and
        // the base figure.
        for (int clase = 0; clase < 3; ++clase)
            for (std::optional<double> R::*figura :
                 {&R::tipo, &R::base, &R::porIva, &R::cuota, &R::porRecargo, &R::recargo, &R::irpf})
                if (RotuloDe(clase, figura) == QLatin1String(caja)) {
                    MuestraTexto(d, clase, figura, texto);
                    return;
                }
        FijaCaja(d, caja, texto);
    };
    // The delivery notes here carry a till's code, as the till's tickets do:
    // saved again as the till saves its own.
    const ComoLaCaja comoLaCaja;
    // One company per kind; each case a new document of it.
    std::unique_ptr<DocumentoCompleto> t;
    // Follows the number the next new document will get: one more for each case, and back to 0
    // with each new company. The seeks below rely on it.
    double numero = 0;
    for (const char *tipo : {"PRES", "PEDI", "ALBA", "FACT"}) {
        // Without this, make_unique would build the new company before the assignment destroyed
        // the old one, and both would be alive at once over the same global recordsets.
        t.reset();
        t = std::make_unique<DocumentoCompleto>(tipo);
        numero = 0;
        for (const Caso &k : casos) {
            if (QString(k.tipo) != tipo)
                continue;
            SCOPED_TRACE(k.nombre);
            const ClaseVentas *clase = ClaseVentasDe(k.tipo);
            // Kept so that the end of the case can put the box back; the cases of one kind share a
            // single document, and a leftover text would reach the next one.
            const QString antes = TextoCaja(t->d, k.caja);
            // Makes the first save store a new document, which is why `numero` goes up after it.
            // It is not cleared again before the second save, which has to rewrite that same row.
            t->d.DocumentoCargado = 0;
            escribe(t->d, k.caja, k.primero);
            t->d.OpcionTransferencia = 0;
            ASSERT_TRUE(GrabarDocumento(t->d));
            ++numero;
            // A first value for the bank field that the second save may leave.
            dao::Recordset &h = **clase->cabecera;
            h.setIndex(clase->indiceCabecera);
            h.Seek("=", {numero, "00"});
            ASSERT_FALSE(h.noMatch());
            // Writes straight to the stored row, past the save. Edit opens the current record for
            // change and nothing is kept until Update. The 7 planted here is what the unknown-bank
            // case must still find, and what the case without a transfer must see emptied.
            h.Edit();
            h.setValue(clase->prefijo + "CampoLibreTexto1", "7");
            h.Update();
            // The window shows the row as it now stands, as a load would.
            t->d.HuellaCargada = HuellaGuardada(tipo, numero, "00");

            escribe(t->d, k.caja, QString::fromUtf8(k.texto));
            t->d.OpcionTransferencia = k.transferencia;
            ASSERT_TRUE(GrabarDocumento(t->d));
            // The save in between may have moved the recordset, so the row is sought again before
            // its fields are read.
            h.Seek("=", {numero, "00"});
            comparaRegistro(h, clase->prefijo, k.guardado);
            EXPECT_EQ(TextoCaja(t->d, k.caja), QString::fromUtf8(k.muestra));
            escribe(t->d, k.caja, antes);
        }
    }
}

TEST(VentasGuardadas, LineasHuecosYCeldasSinValor)
{
    // Returns the shared recordset placed on the line, or null when there is no such line. Each
    // call moves that one recordset, so a result must be read before the next call. The global is
    // looked up on every call, which lets the same helper serve the second company further down.
    const auto linea = [](double numero, double n) {
        dao::Recordset &l = *data::LineasFacturas;
        l.setIndex("FACTURASLineaIndice");
        l.Seek("=", {numero, n, "00"});
        return l.noMatch() ? nullptr : &l;
    };
    {
    // The inner block ends this company before the next Grabacion is built.
    Grabacion t("FACT");
    // Three spaces, not an empty cell: the row counts as having no article even though it carries
    // a description.
    FijaTextoCelda(t.d, 2, C::Articulo, "   ");
    FijaTextoCelda(t.d, 2, C::Descripcion, "Solo texto");
    t.linea(4, "ARANDELA", "Arandela", "100", "0,02", "21", "1", "0001");
    FijaTextoCelda(t.d, 1, C::NumeroSerie, "SN-1");
    // Text with no leading number, which the sales account column must store as 0 and not refuse.
    FijaTextoCelda(t.d, 3, C::CuentaVentas, "sin cuenta");
    FijaTextoCelda(t.d, 4, C::Cantidad, "");
    CalculaTodas(t.d);
    ASSERT_TRUE(GrabarDocumento(t.d));
    // Rows 1, 3 and 4 of the four in the grid.
    EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), 3);
    EXPECT_FALSE(linea(1, 2)) << "a row whose article is blank is not stored";
    ASSERT_TRUE(linea(1, 3));
    EXPECT_EQ(linea(1, 3)->value("FACTURAS2cuentaventas1").toDouble(), 0) << "a leading number, 0 when there is none";
    ASSERT_TRUE(linea(1, 4));
    EXPECT_EQ(linea(1, 4)->value("FACTURAS2Cantidad").toDouble(), 0) << "a new line's empty quantity";

    // Saved again: the row filled later is added; an emptied quantity is no
    // units, as the stock step counts it; a cleared serial number takes its
    // extended row with it.
    t.linea(2, "CLAVO", "Clavo", "5", "0,1", "21", "1", "0001");
    FijaTextoCelda(t.d, 1, C::Cantidad, "");
    FijaTextoCelda(t.d, 1, C::NumeroSerie, "");
    ASSERT_TRUE(GrabarDocumento(t.d));
    // Four and not seven: the second save updates the three stored lines in place and adds only
    // row 2.
    EXPECT_EQ(filas(data::BaseFacturas, "FACTURASLineas"), 4);
    ASSERT_TRUE(linea(1, 2));
    EXPECT_EQ(linea(1, 2)->value("FACTURAS2CodArticulo").toString(), "CLAVO");
    ASSERT_TRUE(linea(1, 1));
    EXPECT_EQ(linea(1, 1)->value("FACTURAS2Cantidad").toDouble(), 0);
    EXPECT_EQ(filas(data::BaseCaducidades, "extendido"), 0);
    }

    // An invoice made by converting delivery note 12: its lines come from the
    // number the box still shows, and the mark is cleared after the save.
    Grabacion c("FACT");
    // The invoice is stored under this number, which is why the line is sought at 40 below.
    sesion().NumeroPreasignado = 40;
    FijaCaja(c.d, "cText61", "0000000012");
    c.d.ConversionAFactura = 1;
    ASSERT_TRUE(GrabarDocumento(c.d));
    // The number belongs to the session and not to the document, so it would outlive this test and
    // reach later saves.
    sesion().NumeroPreasignado = 0;
    ASSERT_TRUE(linea(40, 1));
    EXPECT_EQ(linea(40, 1)->value("FACTURAS2DocuViene").toDouble(), 12);
    // Left set, the mark would make another save of this document count as a conversion again.
    EXPECT_EQ(c.d.ConversionAFactura, 0);
}
