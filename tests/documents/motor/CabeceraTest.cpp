// The header read from the customer, the payment method, the delivery
// addresses and the numbering; and the margins of the lines.

#include "documents/EmpresaDocumentos.h"
#include "data/empresa/BarraPrincipal.h"
#include "documents/motor/CabeceraDocumento.h"
#include "documents/motor/ColumnasLinea.h"
#include "documents/motor/Conversiones.h"
#include "documents/motor/Documento.h"
#include "documents/ventana/DocumentoEnMemoria.h"
#include "documents/motor/EntradaTercero.h"
#include "documents/motor/MargenesDocumento.h"
#include "platform/ui/CommandBar.h"
#include "platform/ui/CommandBarBand.h"
#include "platform/ui/CommandBarTool.h"
#include "documents/ventana/ControlesPorNombre.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace torvex;
using namespace torvex::documents;
using C = ColumnasLinea;
using test::fila;

namespace {

// Each test builds this fixture by hand as a local, since the tests use TEST and not TEST_F. The
// document `d` is constructed over the in-memory window `m`, so `m` has to stay declared before
// it. The constructor then gives customer 0000000042 a full card, on which the expected texts of
// the tests depend: a value changed here changes results far below.
struct Cabecera : test::EmpresaDocumentos {
    DocumentoEnMemoria m;
    Documento d{m};
    Cabecera()
    {
        TiposIvaHabituales();
        d.TipoDocumento = "FACT";
        // The method's description differs on purpose from the CliFormaPagoDesc of the card below.
        // LeerCliente shows "Transferencia a 30" and LeerFormasDePago shows "Transferencia", so
        // the tests can tell which of the two sources filled cText5.
        fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0010"}, {"FORMDESCRI", "Transferencia"}, {"OPCIONTRANSFERENCIA", "1"}});
        // Some values are untidy so that the reading has work to do: " MAY" must come out as
        // "MAY", 1.5 as "1,5" and the prompt payment 0.5 as "0,50" with two decimals.
        Cliente({{"CliCodigo", "0000000042"}, {"CliNombre", "Ferretería Sol"}, {"CliCif", "B12345678"},
                 {"CliDireccion", "Mayor 1"}, {"CliCodPostal", "46001"}, {"CliCodPostalLocali", "Valencia"},
                 {"RepresentanteCodigo", "0101"}, {"RepresentanteDesc", "Ana"}, {"CliFormaPagoCodigo", "0010"},
                 {"CliFormaPagoDesc", "Transferencia a 30"}, {"CliGastosFinancieros", 1.5},
                 {"CliNumeroPlazos", 3.0}, {"CliDiasEntrePagos", 30.0}, {"CliFechaFacturaPrimerPago", 15.0},
                 {"CliDiaPrimerPago", 5.0}, {"CliDiaSegundoPago", 20.0}, {"AvisosPedido", "Llamar antes"},
                 {"CliTarifaPropia", "1"}, {"CliAplicarTasaPtoVerde", "1"}, {"DescuentoComercial1", 3.0},
                 {"DescuentoComercial2", 2.0}, {"CLITARIFA", "B"}, {"CliPGC", 430000042.0},
                 {"CliDescuentoProntoPago", 0.5}, {"CliCuentaVentas", "70000042"}, {"CliExentoIRPF", "1"},
                 {"CliIRPF", 1.0}, {"TipoClienteCodigo", " MAY"}, {"CliExento", "0"}, {"CliIVA", 1.0}});
        // The blanks around the number must be gone when it reaches cText3.
        fila(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00001"}, {"TELECODIGO", "0000000042"}, {"TELETELEFONO", " 961000001 "},
                               {"TELEFAX", "01 Voz"}});
        // The same customer code under another company. Its 999 must not reach cText3, so a
        // telephone lookup that ignored the company code could show up here.
        fila(data::RsTELEFON, {{"TELECODIGOEMPRESA", "00002"}, {"TELECODIGO", "0000000042"}, {"TELETELEFONO", "999"},
                               {"TELEFAX", "01 Voz"}});
        // The carrier that address rows name unless told otherwise. Codes 0000000099 and 12, used
        // further down, are left without a row here so that they fail as carriers.
        fila(data::RsProveedoresTabla, {{"ProvCodigo", "0000000070"}, {"ProvNombre", "Transportes Sur"}, {"ProvTransportista", "1"}});
    }
    // Adds a delivery address to customer 0000000042. `activa` is "1" for the address to be
    // proposed and "0" for the others; an empty `nombre` means no trade name. Rows are listed
    // later in the order of these calls.
    void direccion(const char *dir, const char *cp, const char *activa, const char *transportista = "0000000070",
                   const char *nombre = "")
    {
        fila(data::RsCLIDIRENVIOS, {{"CLIENVICODIGO", "0000000042"}, {"CLIENVIDIRECCION", dir}, {"CLIENVICPOSTAL", cp},
                                    {"CLIENVILOCALIDAD", "Valencia"}, {"CLIENVIPORTES", "Pagados"},
                                    {"CLIENVITRANSPORTISTA", transportista}, {"CLIENVIACTIVA", activa},
                                    {"CLIENVINOMCOMERCIAL", nombre}});
    }
    // Adds a bank account to the same customer, with "1" in `activa` for the one to be preselected
    // in Combo1.
    void cuenta(const char *numero, const char *activa)
    {
        fila(data::RsCLIBANCOSDISP, {{"CLIBANCOSCODIGO", "0000000042"}, {"CLIBANCOSCUENTA", numero}, {"CLIBANCOSACTIVA", activa}});
    }
};

} // namespace

TEST(Cabecera, LeerClienteLlenaLaCabeceraYElEstado)
{
    Cabecera t;
    // The active address is the second, so taking simply the first row would fail. The order of
    // the two calls is also the order expected in ListaEnvio.
    t.direccion("Almacén Norte", "46002", "0", "0000000070");
    t.direccion("Calle Sur 5", "46003", "1", "0000000070", "Sol Sur");
    // The active account sits between two inactive ones, which rules out a choice of the first or
    // the last.
    t.cuenta("1111111111", "0");
    t.cuenta("2222222222", "1");
    t.cuenta("3333333333", "0");
    // The boxes are disabled beforehand; otherwise the check that LeerCliente enables them would
    // prove nothing.
    for (QString caja : {"Picture9", "Picture14", "Picture19", "Picture5", "CUERPOFA"})
        t.m.Habilita(caja, false);
    // The typed code has blanks at both ends and must come back trimmed, and still find the
    // customer.
    FijaCaja(t.d, "cText72", " 0000000042 ");
    // Old text in the warnings box. This is an invoice, so the card's AvisosPedido must not appear
    // and the box has to end up empty.
    FijaCaja(t.d, "Text2", "de antes");
    LeerCliente(t.d);

    // Box by box, what the card must give. The last entries come from other tables: the telephone,
    // the carrier of the active address with its name, and the active account.
    const std::pair<const char *, const char *> cajas[] = {
        {"cText72", "0000000042"}, {"cText73", "Ferretería Sol"}, {"CText122", "B12345678"}, {"cText71", "Mayor 1"}, {"cText2", "46001"},
        {"cText70", "Valencia"}, {"cText7", "0101"}, {"cText6", "Ana"}, {"cText8", "0010"},
        {"cText5", "Transferencia a 30"}, {"CText123", "1,5"}, {"Text14", "3"}, {"Text15", "30"}, {"Text16", "15"},
        {"Text17", "5"}, {"Text19", "20"}, {"Text2", ""}, {"Text1", "0,50"}, {"cText3", "961000001"},
        {"CText126", "0000000070"}, {"CText125", "Transportes Sur"}, {"Combo1", "2222222222"},
    };
    for (const auto &[caja, valor] : cajas)
        EXPECT_EQ(TextoCaja(t.d, caja), QString::fromUtf8(valor)) << caja;
    EXPECT_EQ(t.m.Envio(0), "Calle Sur 5") << "the active address";
    EXPECT_EQ(t.m.Envio(4), "Sol Sur");
    // The two lists are built differently: addresses end in a bar, while each postcode has a bar
    // on both sides, so two of them meet as "||".
    EXPECT_EQ(t.m.ListaEnvio(0), "Almacén Norte|Calle Sur 5|");
    EXPECT_EQ(t.m.ListaEnvio(1), "|46002||46003|");
    EXPECT_EQ(t.m.Elementos("Combo1"), (QStringList{"1111111111", "2222222222", "3333333333"}));
    // The card gives just the method's code 0010; the option itself is in the payment method's
    // row.
    EXPECT_EQ(t.d.OpcionTransferencia, 1);
    EXPECT_EQ(t.d.TarifaPropiaCliente, 1);
    EXPECT_EQ(t.d.AplicarPuntoVerde, 1);
    EXPECT_EQ(t.d.DtoComercial1, 3);
    EXPECT_EQ(t.d.DtoComercial2, 2);
    EXPECT_EQ(t.d.TarifaCliente, "B");
    EXPECT_EQ(t.d.CuentaCliente, 430000042);
    EXPECT_EQ(t.d.DtoProntoPago, 0.5);
    EXPECT_EQ(t.d.CuentaVentasCliente, "70000042");
    EXPECT_EQ(t.d.TipoClienteDocumento, "MAY");
    EXPECT_EQ(t.d.PorcentajeIRPF, 7) << "position 1: code 12";
    EXPECT_EQ(t.d.RegimenIvaTercero, 1);
    for (QString caja : {"Picture9", "Picture14", "Picture19", "Picture5", "CUERPOFA"})
        EXPECT_TRUE(t.m.Habilitado(caja)) << caja.toStdString();
    // A customer that exists is read without a question to the user.
    EXPECT_TRUE(t.guion.Peticiones().isEmpty());

    // An order shows the order warnings.
    t.d.TipoDocumento = "PEDI";
    // The same customer is read a second time on the same document, which tests both the order
    // warnings and that the lists are rebuilt instead of extended.
    LeerCliente(t.d);
    EXPECT_EQ(TextoCaja(t.d, "Text2"), "Llamar antes");
    EXPECT_EQ(t.m.Elementos("Combo1").size(), 3) << "a customer read again does not pile up its accounts";
}

// How the address, carrier and account are chosen when nothing is marked as active. A single
// account is taken even with "0", but two inactive ones leave Combo1 empty, although a carrier is
// still filled in from inactive addresses.
TEST(Cabecera, LeerClienteCasosDelCliente)
{
    struct Caso {
        const char *nombre;
        const char *codigo;
        std::vector<std::pair<const char *, const char *>> direcciones; // address, active
        std::vector<std::pair<const char *, const char *>> cuentas;     // account, active
        const char *envio0;
        const char *transportista;
        const char *combo;
    };
    const Caso casos[] = {
        {"una cuenta se elige", "0000000042", {}, {{"1111111111", "0"}}, "", "", "1111111111"},
        {"dos cuentas sin activa: ninguna", "0000000042", {}, {{"1111111111", "0"}, {"2222222222", "0"}}, "", "", ""},
        {"direcciones sin activa: el transportista de la ultima", "0000000042",
         {{"A", "0"}, {"B", "0"}}, {}, "", "0000000070", ""},
        {"contado: solo nombre y codigo", "0000000001", {}, {}, "", "", ""},
    };
    // A new fixture per case, so that addresses and accounts added to one document's window are
    // not carried into the next.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Cabecera t;
        for (const auto &[dir, activa] : k.direcciones)
            t.direccion(dir, "46000", activa);
        for (const auto &[numero, activa] : k.cuentas)
            t.cuenta(numero, activa);
        // The rows are in place before the code is set and read, because LeerCliente fills the
        // address and the accounts in the same call.
        FijaCaja(t.d, "cText72", k.codigo);
        LeerCliente(t.d);
        EXPECT_EQ(t.m.Envio(0), k.envio0);
        EXPECT_EQ(TextoCaja(t.d, "CText126"), k.transportista);
        EXPECT_EQ(TextoCaja(t.d, "Combo1"), k.combo);
    }
    // The cash customer again, now for what the table has no column for: its fixed name, and zeros
    // in place of terms. Instalments show a plain "0" but the discount shows "0,00".
    Cabecera t;
    FijaCaja(t.d, "cText72", "0000000001");
    LeerCliente(t.d);
    EXPECT_EQ(TextoCaja(t.d, "cText73"), "Ventas de Contado");
    EXPECT_EQ(TextoCaja(t.d, "Text1"), "0,00") << "no discount, with the session's separator";
    EXPECT_EQ(TextoCaja(t.d, "Text14"), "0");
    EXPECT_EQ(TextoCaja(t.d, "cText3"), "");
    // Customer 0000000042 gets 7 here, so the 0 belongs to the cash customer.
    EXPECT_EQ(t.d.PorcentajeIRPF, 0) << "not subject to withholding";
    EXPECT_EQ(t.d.DtoComercial1, 0);
}

// An unknown code leads to a question, and a yes opens the customers window. If the customer is
// still missing afterwards the question comes again, so the loop ends with a no or with a saved
// customer.
TEST(Cabecera, ClienteQueNoExiste)
{
    struct Caso {
        const char *nombre;
        // Answers to the question in the order they are given; their number is also the number of
        // questions expected.
        std::vector<int> respuestas;
        bool guarda;      // the customers window saves the customer
        int ventanas;     // times the customers window opened
        const char *cod;  // code box afterwards
    };
    const Caso casos[] = {
        {"no", {ui::vbNo}, false, 0, ""},
        {"si sin guardar y no", {ui::vbYes, ui::vbNo}, false, 1, ""},
        {"si y lo guarda", {ui::vbYes}, true, 1, "0000000777"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Cabecera t;
        // Answers are queued first, because the question comes up inside LeerCliente.
        for (int r : k.respuestas)
            t.guion.Responde(r);
        int ventanas = 0;
        // Plays the customers window. It receives the missing code, and when the case says so it
        // adds the customer before returning, so that the lookup after the window finds it.
        t.d.ventanas.AltaCliente = [&](const QString &codigo) {
            ++ventanas;
            EXPECT_EQ(codigo, "0000000777");
            if (k.guarda)
                t.Cliente({{"CliCodigo", codigo}, {"CliNombre", "Nuevo"}});
        };
        // Leftovers from a former customer. The discount must be reset even when the user refuses,
        // while the name box keeps "queda" until a customer is really found.
        t.d.DtoComercial1 = 9;
        FijaCaja(t.d, "cText73", "queda");
        FijaCaja(t.d, "cText72", "0000000777");
        LeerCliente(t.d);
        // As many questions as prepared answers: neither an extra question nor one skipped.
        EXPECT_EQ(int(t.guion.Peticiones().size()), int(k.respuestas.size()));
        EXPECT_EQ(t.guion.Ultima().texto, "Este cliente no existe en la base de datos. ¿Dese crearlo ahora?");
        // The second button is the default, so pressing Enter on this question means no.
        EXPECT_EQ(t.guion.Ultima().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_EQ(ventanas, k.ventanas);
        // A refusal empties the code box, so no unknown code stays in the header.
        EXPECT_EQ(TextoCaja(t.d, "cText72"), k.cod);
        EXPECT_EQ(TextoCaja(t.d, "cText73"), k.guarda ? "Nuevo" : "queda");
        EXPECT_EQ(t.d.DtoComercial1, 0) << "reset before anything else";
    }
}

// The document is paid by its own method: each method found brings its
// code, name and transfer option and, being another than the one the terms
// were given for, its terms (one it leaves blank is 0); the customer's own
// method brings back the terms of the customer's card. A code that is no
// method, or the same method again, leaves the terms as they are, typed
// ones too.
TEST(Cabecera, FormaDePagoConSusPlazos)
{
    Cabecera t;
    // The two payment days are left out of this row, which is why Text17 and Text19 are expected
    // as 0 and not as the 5 and 20 of the card.
    fila(data::RsFORMASPAGO, {{"FORMCODIGO", "0008"}, {"FORMDESCRI", "Dos recibos"}, {"FORMNUMPLAZOS", 2.0},
                              {"FORMDIASENTPAGOS", 30.0}, {"FORMDIASDESDEFACT", 30.0}});
    FijaCaja(t.d, "cText72", "0000000042");
    // The customer is read first so that the document holds the card's terms and its method 0010
    // as the starting point.
    LeerCliente(t.d);
    // Joins the five boxes of the terms into one text, number of instalments first. It reads them
    // anew on each call, so it shows the state at that moment.
    const auto plazos = [&t] {
        QStringList p;
        for (const char *caja : {"Text14", "Text15", "Text16", "Text17", "Text19"})
            p << TextoCaja(t.d, caja);
        return p.join(u'|').toStdString();
    };
    // The table below starts from these terms, so the test stops here if they are wrong.
    ASSERT_EQ(plazos(), "3|30|15|5|20") << "the card's";
    // The rows run in order on one document and each starts from what the one before left. The 4
    // typed over method 0001 survives 0001 again, then 9999, then an empty code, until 0008 brings
    // 2|30|30|0|0. Reordering rows changes the expected terms.
    const struct {
        const char *codigo, *descripcion;
        double transferencia;
        const char *tecleado; // typed into the number of instalments first, when given
        const char *plazos;
    } casos[] = {
        {"0008", "Dos recibos", 0, nullptr, "2|30|30|0|0"},
        {"0010", "Transferencia", 1, nullptr, "3|30|15|5|20"},
        {"0001", "Contado", 0, nullptr, "0|0|0|0|0"},
        {"0001", "Contado", 0, "4", "4|0|0|0|0"},
        {"9999", "", 0, nullptr, "4|0|0|0|0"},
        {"", "", 0, nullptr, "4|0|0|0|0"},
        {"0008", "Dos recibos", 0, nullptr, "2|30|30|0|0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.tecleado ? " typed" : ""));
        if (c.tecleado)
            FijaCaja(t.d, "Text14", c.tecleado);
        // A value that no row expects, so an option left unwritten would be noticed. Unknown and
        // empty codes must set it to 0.
        t.d.OpcionTransferencia = 7;
        FijaCaja(t.d, "cText8", c.codigo);
        LeerFormasDePago(t.d);
        EXPECT_EQ(TextoCaja(t.d, "cText8"), c.codigo) << "an unknown code stays as typed";
        EXPECT_EQ(TextoCaja(t.d, "cText5"), c.descripcion);
        EXPECT_EQ(t.d.OpcionTransferencia, c.transferencia);
        EXPECT_EQ(plazos(), c.plazos);
    }
}

TEST(Cabecera, DireccionDeEnvioTransportistaYLineasServidas)
{
    Cabecera t;
    // The address text is the key of the lookup, and the apostrophe checks that a quote mark
    // inside it does not break the search.
    t.direccion("Calle O'Donnell 3", "46005", "0", "0000000070", "Sol Centro");
    // This row's carrier code has no supplier behind it, for the check that such a code is
    // dropped.
    t.direccion("Otra", "46006", "1", "0000000099");
    // Another customer with the same address text and another postcode: if the search went by
    // address alone, 99999 could come back instead of 46005.
    fila(data::RsCLIDIRENVIOS, {{"CLIENVICODIGO", "0000000043"}, {"CLIENVIDIRECCION", "Calle O'Donnell 3"},
                                {"CLIENVICPOSTAL", "99999"}});
    FijaCaja(t.d, "cText72", "0000000042");
    // Column 0 holds the address that CargaDireccionEnvio looks up; the old text in column 4 must
    // be replaced by the row's trade name.
    t.m.FijaEnvio(0, "Calle O'Donnell 3");
    t.m.FijaEnvio(4, "de antes");
    CargaDireccionEnvio(t.d);
    EXPECT_EQ(t.m.Envio(1), "46005") << "this customer's address only";
    EXPECT_EQ(t.m.Envio(3), "Pagados");
    EXPECT_EQ(t.m.Envio(4), "Sol Centro");
    EXPECT_EQ(TextoCaja(t.d, "CText125"), "Transportes Sur");
    // The second address has no trade name and no valid carrier, so this call has to clear what
    // the first one filled in.
    t.m.FijaEnvio(0, "Otra");
    CargaDireccionEnvio(t.d);
    EXPECT_EQ(t.m.Envio(4), "") << "no trade name empties the column";
    EXPECT_EQ(TextoCaja(t.d, "CText126"), "") << "a code that is no carrier empties the carrier";

    // "70" is padded with zeros to ten digits and found; "12" is no carrier and is emptied; an
    // empty box stays empty.
    for (const auto &[tecleado, queda] : {std::pair{"70", "0000000070"}, std::pair{"", ""}, std::pair{"12", ""}}) {
        FijaCaja(t.d, "CText126", tecleado);
        CompletaTransportista(t.d);
        EXPECT_EQ(TextoCaja(t.d, "CText126"), queda) << tecleado;
    }

    // A "0" in DocuVa counts as no value, the same as a cell never written, while a row index past
    // the grid counts as having one.
    FijaTextoCelda(t.d, 1, C::DocuVa, "0");
    FijaTextoCelda(t.d, 2, C::DocuVa, "1234");
    EXPECT_FALSE(LineaTieneValor(t.d, 1));
    EXPECT_TRUE(LineaTieneValor(t.d, 2));
    EXPECT_FALSE(LineaTieneValor(t.d, 3)) << "an empty cell";
    EXPECT_TRUE(LineaTieneValor(t.d, t.m.Filas())) << "beyond the grid";
}

TEST(Cabecera, NumeracionYDocumentoNuevo)
{
    Cabecera t;
    QWidget ventana;
    // The toolbar needs `ventana` as its parent, so the widget is declared before it and outlives
    // it.
    ui::CommandBar barra(&ventana, "barrasup");
    ui::CommandBarTool *canal = barra.AddBand("BANDA", ui::CommandBarBand::Tipo::Toolbar)->AddCombo("CANAL");
    for (const char *s : {"00", "AB", "ZZ"})
        canal->AddItem(s);
    canal->setText("AB");
    // From here the shared main bar points to a local object, and the series is read from its
    // CANAL combo. The call with nullptr at the end takes the pointer back before the bar is
    // destroyed.
    data::FijaBarraPrincipal(&barra);
    // The index has to be chosen before Seek, and Edit has to come before setValue; Update then
    // writes the record.
    data::RsContadorTabla->setIndex("IdContadorIndice");
    data::RsContadorTabla->Seek("=", {"AB"});
    data::RsContadorTabla->Edit();
    // The counter holds the last number used: 40 gives 41, shown as "0000000041".
    data::RsContadorTabla->setValue("EmpNumFacturaVentas", 40.0);
    data::RsContadorTabla->Update();

    // A return, though the counter prepared above is the sales invoices' one.
    t.d.TipoDocumento = "DEVO";
    // One trace of each kind is left in the document, a box, a cell, a line detail and the loaded
    // mark, so that LimpiaDocumento has something to clear.
    FijaCaja(t.d, "cText72", "0000000042");
    FijaTextoCelda(t.d, 1, C::Articulo, "X");
    t.d.FijaDetalleLinea(1, "detalle");
    t.d.DocumentoCargado = 1;
    LimpiaDocumento(t.d);
    EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000041") << "returns count with the invoices";
    EXPECT_EQ(TextoCaja(t.d, "cText74"), "AB");
    EXPECT_EQ(t.d.NumeroDocumentoNuevo, 41);
    EXPECT_EQ(TextoCaja(t.d, "cText72"), "");
    EXPECT_EQ(TextoCelda(t.d, 1, C::Articulo), "");
    EXPECT_EQ(t.d.DetalleLinea(1), "");
    EXPECT_EQ(t.d.DocumentoCargado, 0);
    // The body is closed again on a new document; LeerCliente is what enables it.
    EXPECT_FALSE(t.m.Habilitado("CUERPOFA"));

    canal->setText("ZZ"); // a series without counters changes nothing
    // Series ZZ is in the combo but has no counter row, so both the number and the series shown
    // stay those of AB.
    LeerNumeracion(t.d);
    EXPECT_EQ(TextoCaja(t.d, "cText61"), "0000000041");
    EXPECT_EQ(TextoCaja(t.d, "cText74"), "AB");
    data::FijaBarraPrincipal(nullptr);
}

// The cost of each line comes from the purchases according to the session's option, and the margin
// from that cost and the net sale. Margins per line are on the sale, but the total at the end is
// on the cost.
TEST(Cabecera, MargenesComerciales)
{
    struct Caso {
        const char *nombre;
        const char *opcion;
        const char *titulo;
        const char *coste;
    };
    // With the date 30/06/2026 notes 1 and 2 count and the December one does not. The average is
    // (50 + 210) / (10 + 30) = 6,50; with note 3 it would be 360 / 140.
    const Caso casos[] = {
        {"coste medio de las compras hasta la fecha", "01", " Precio medio de coste", "6,50"},
        // The last purchase up to the day, note 2: 210,00 for 30.
        {"ultima compra", "02", " Precio última compra", "7,00"},
        {"otra opcion: sin coste", "03", "", "0,00"},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        Cabecera t;
        // The option lives in the shared session state, so it is set for each case and again for
        // the block after the loop.
        session::estado().TipoPrecioCoste = k.opcion;
        // The card's own costs, 9 and 7,25, differ from those expected, which shows that the
        // purchases win over the card when there are any.
        t.Articulo({{"ArtCodigo", "CABLE"}, {"MedioCoste", 9.0}, {"UltCompra", "7,25"}});
        const struct {
            double numero;
            const char *fecha;
            double cantidad, importe;
        } compras[] = {{1, "10/01/2026", 10, 50}, {2, "20/02/2026", 30, 210}, {3, "20/12/2026", 100, 100}};
        for (const auto &c : compras) {
            // The header holds the date and the line holds quantity and amount; number and channel
            // tie the two together, so both rows are needed for each purchase.
            fila(data::RsComprasAlbaranesTabla, {{"COMPRASALBARANNumero", c.numero}, {"COMPRASALBARANCanal", "00"},
                                                 {"ComprasAlbaranFecha", c.fecha}});
            fila(data::RsCOMPRASALBARANESLineas, {{"COMPRASALBARAN2Numero", c.numero}, {"COMPRASALBARAN2Linea", 1.0},
                                                  {"COMPRASALBARAN2Canal", "00"}, {"COMPRASALBARAN2CodArticulo", "CABLE"},
                                                  {"COMPRASALBARAN2Cantidad", c.cantidad},
                                                  {"COMPRASALBARAN2Importe", c.importe}});
        }
        FijaTextoCelda(t.d, 1, C::Articulo, "CABLE");
        FijaTextoCelda(t.d, 1, C::Cantidad, "2");
        FijaTextoCelda(t.d, 1, C::Importe, "20,00");
        FijaTextoCelda(t.d, 1, C::CuotaDesc, "1");
        // Row 2 is left empty on purpose. Empty rows give no margin row, so this line of the grid
        // becomes m.filas[1].
        FijaTextoCelda(t.d, 3, C::Articulo, "SINCOSTE");
        FijaTextoCelda(t.d, 3, C::Cantidad, "1");
        FijaTextoCelda(t.d, 3, C::Importe, "10");
        const Margenes m = CalculaMargenes(t.d, QDate(2026, 6, 30));
        EXPECT_EQ(m.titulo, QString("        Márgenes comerciales") + k.titulo);
        // Stops the case here if a row is missing, as the next checks index into the rows.
        ASSERT_EQ(m.filas.size(), 2u);
        EXPECT_EQ(m.filas[0].celdas[3], k.coste);
        EXPECT_EQ(m.filas[1].celdas[9], "100,00") << "no cost: all of it is margin";
    }
    // A line sold below cost shows no margin but lowers the profit.
    Cabecera t;
    session::estado().TipoPrecioCoste = "02";
    // Neither article has a purchase note here, so with option 02 the cost falls back to the
    // card's UltCompra, 100 each.
    t.Articulo({{"ArtCodigo", "CARO"}, {"UltCompra", "100"}});
    t.Articulo({{"ArtCodigo", "BARATO"}, {"UltCompra", "100"}});
    FijaTextoCelda(t.d, 1, C::Articulo, "CARO");
    FijaTextoCelda(t.d, 1, C::Cantidad, "1");
    FijaTextoCelda(t.d, 1, C::Importe, "80");
    FijaTextoCelda(t.d, 2, C::Articulo, "BARATO");
    FijaTextoCelda(t.d, 2, C::Cantidad, "1");
    FijaTextoCelda(t.d, 2, C::Importe, "150");
    const Margenes m = CalculaMargenes(t.d, QDate(2026, 6, 30));
    // The sale at 80 loses 20, and the row shows 0,00 instead of a negative margin.
    EXPECT_EQ(m.filas[0].celdas[9], "0,00");
    // 150 - 100 = 50 of profit, and 50 / 150 is 33,33 % of the sale.
    EXPECT_EQ(m.filas[1].celdas[9], "33,33");
    EXPECT_EQ(m.costeTotal, 200);
    // The loss is kept in the sum: 50 - 20 = 30, and 30 / 200 gives the 15 % below.
    EXPECT_EQ(m.beneficio, 30);
    EXPECT_EQ(m.porcentaje, 15) << "the total is a margin on cost";
}
